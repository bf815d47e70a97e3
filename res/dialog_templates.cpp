/*
 * Describes the two dialogs as data: size, font and a list of controls with their positions.
 * FindDialog calls these functions through the dialog table, so each lookup builds a new template,
 * and the Windows resource script is written from the same templates.
 */
#include "res/dialog_templates.h"

#include "res/resource.h"

namespace res {

namespace {

using platform::ControlKind;
using platform::DialogItem;

// A label that nothing addresses.
DialogItem Label(const char* text, platform::Rect rect)
{
    // No id is given; the Windows script writer puts -1 for an id of 0.
    return {.kind = ControlKind::Label, .text = text, .rect = rect};
}

}  // namespace

platform::DialogTemplate FormTemplate()
{
    // The order of the items becomes the order of the controls in the Windows script, and so their
    // tab order. Rectangles are x, y, width and height in dialog units, which scale with the font:
    // the list box ends at 7 + 276 = 283 of 290, leaving 7 on either side.
    return {
        .kind = platform::DialogKind::Child,
        .size = {.cx = 290, .cy = 200},
        .fontFamily = "ＭＳ ゴシック",
        .fontPoints = 10,
        .fontWeight = 400,
        .fontCharset = 128,
        .items = {
            Label("Html,Javascript変換プログラム", {67, 7, 117, 8}),
            Label("変換対象ファイル", {15, 36, 65, 8}),
            {.kind = ControlKind::ListBox, .id = IDC_LIST_FILES, .rect = {7, 46, 276, 93}},
            {.kind = ControlKind::PushButton, .id = IDC_BUTTON_ADD, .text = "追加", .rect = {204, 33, 35, 14}},
            {.kind = ControlKind::PushButton, .id = IDC_BUTTON_REMOVE, .text = "削除", .rect = {247, 33, 35, 14}},
            {.kind = ControlKind::Edit, .id = IDC_EDIT_OUTPUT, .rect = {7, 160, 276, 16}},
            Label("出力ファイル", {15, 145, 49, 8}),
            {.kind = ControlKind::PushButton, .id = IDC_BUTTON_RUN, .text = "変換実行", .rect = {100, 178, 72, 15}},
            {.kind = ControlKind::PushButton, .id = IDC_BUTTON_BROWSE, .text = "参照", .rect = {247, 145, 35, 14}},
            {.kind = ControlKind::Label,
             .id = IDC_STATIC_FOLDER,
             .text = "フォルダ：",
             .rect = {7, 18, 276, 15},
             .sunken = true},
        },
    };
}

platform::DialogTemplate AboutTemplate()
{
    // The icon names its picture by resource id in iconId and has no text.
    return {
        .kind = platform::DialogKind::Modal,
        .size = {.cx = 170, .cy = 62},
        .caption = "バージョン情報 Orvane",
        .fontFamily = "MS UI Gothic",
        .fontPoints = 9,
        .items = {
            {.kind = ControlKind::Icon, .rect = {14, 14, 21, 20}, .iconId = IDR_MAINFRAME},
            Label("Orvane, Version 1.0", {42, 14, 114, 8}),
            Label("Copyright (C) 2026", {42, 26, 114, 8}),
            {.kind = ControlKind::DefaultButton, .id = IDOK, .text = "OK", .rect = {113, 41, 50, 14}},
        },
    };
}

}  // namespace res
