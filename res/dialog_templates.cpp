#include "res/dialog_templates.h"

#include "res/resource.h"

namespace res {

namespace {

using platform::ControlKind;
using platform::DialogItem;

DialogItem Control(ControlKind kind, int id, const char* text, platform::Rect rect)
{
    DialogItem item;
    item.kind = kind;
    item.id = id;
    item.text = text;
    item.rect = rect;
    return item;
}

// A label that nothing addresses.
DialogItem Label(const char* text, platform::Rect rect)
{
    return Control(ControlKind::Label, 0, text, rect);
}

}  // namespace

platform::DialogTemplate FormTemplate()
{
    DialogItem folder = Control(ControlKind::Label, IDC_STATIC_FOLDER, "フォルダ：", {7, 18, 276, 15});
    folder.sunken = true;
    platform::DialogTemplate form;
    form.size = {290, 200};
    form.fontFamily = "IPAGothic";
    form.fontPoints = 10;
    form.items = {
        Label("Html,Javascript変換プログラム", {67, 7, 117, 8}),
        Label("変換対象ファイル", {15, 36, 65, 8}),
        Control(ControlKind::ListBox, IDC_LIST_FILES, "", {7, 46, 276, 93}),
        Control(ControlKind::PushButton, IDC_BUTTON_ADD, "追加", {204, 33, 35, 14}),
        Control(ControlKind::PushButton, IDC_BUTTON_REMOVE, "削除", {247, 33, 35, 14}),
        Control(ControlKind::Edit, IDC_EDIT_OUTPUT, "", {7, 160, 276, 16}),
        Label("出力ファイル", {15, 145, 49, 8}),
        Control(ControlKind::PushButton, IDC_BUTTON_RUN, "変換実行", {100, 178, 72, 15}),
        Control(ControlKind::PushButton, IDC_BUTTON_BROWSE, "参照", {247, 145, 35, 14}),
        folder,
    };
    return form;
}

platform::DialogTemplate AboutTemplate()
{
    DialogItem icon = Control(ControlKind::Icon, 0, "", {14, 14, 21, 20});
    icon.iconId = IDR_MAINFRAME;
    platform::DialogTemplate about;
    about.size = {170, 62};
    about.caption = "バージョン情報 Orvane";
    about.fontFamily = "IPAPGothic";
    about.fontPoints = 9;
    about.items = {
        icon,
        Label("Orvane, Version 1.0", {42, 14, 114, 8}),
        Label("Copyright (C) 2026", {42, 26, 114, 8}),
        Control(ControlKind::DefaultButton, IDOK, "OK", {113, 41, 50, 14}),
    };
    return about;
}

}  // namespace res
