/*
 * Builds the main menu as a tree of items: four popups, each holding commands and, in the first
 * two, separators. The nesting of the calls mirrors the menu on screen. Popups, commands and
 * separators share one type and differ only in which fields are filled.
 */
#include "res/main_frame_resources.h"
#include "res/resource.h"

namespace res {

namespace {

// Takes the items by value and moves them in, so a temporary list is not copied again. No id is
// set.
platform::MenuItem Popup(const char* text, std::vector<platform::MenuItem> items)
{
    platform::MenuItem popup;
    popup.text = text;
    popup.items = std::move(items);
    return popup;
}

platform::MenuItem Item(int id, const char* text, bool grayed = false)
{
    platform::MenuItem item;
    item.id = id;
    item.text = text;
    item.grayed = grayed;
    return item;
}

// A default item stands for a separator; the Windows script writer knows one by its id of 0 and
// its lack of child items.
platform::MenuItem Separator()
{
    return {};
}

}  // namespace

std::vector<platform::MenuItem> MainMenu()
{
    return {
        Popup("ファイル(&F)",
              {
                  Item(ID_FILE_NEW, "新規作成\tCtrl+N(&N)"),
                  Item(ID_FILE_OPEN, "開く...\tCtrl+O(&O)"),
                  Item(ID_FILE_SAVE, "上書き保存\tCtrl+S(&S)"),
                  Item(ID_FILE_SAVE_AS, "名前を付けて保存(&A)..."),
                  Separator(),
                  // Stands in for the recent-file list while that list is empty.
                  Item(ID_FILE_MRU_FILE1, "最近使ったファイル", true),
                  Separator(),
                  Item(ID_APP_EXIT, "アプリケーションの終了(&X)"),
              }),
        Popup("編集(&E)",
              {
                  Item(ID_EDIT_UNDO, "元に戻す\tCtrl+Z(&U)"),
                  Separator(),
                  Item(ID_EDIT_CUT, "切り取り\tCtrl+X(&T)"),
                  Item(ID_EDIT_COPY, "コピー\tCtrl+C(&C)"),
                  Item(ID_EDIT_PASTE, "貼り付け\tCtrl+V(&P)"),
              }),
        Popup("表示(&V)",
              {
                  Item(ID_VIEW_TOOLBAR, "ツール バー(&T)"),
                  Item(ID_VIEW_STATUS_BAR, "ステータス バー(&S)"),
              }),
        Popup("ヘルプ(&H)",
              {
                  Item(ID_APP_ABOUT, "バージョン情報 Orvane(&A)..."),
              }),
    };
}

}  // namespace res
