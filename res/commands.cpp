#include "res/main_frame_resources.h"
#include "res/resource.h"

namespace res {

namespace {

// The button images, 16 by 15 pixels in the sixteen classic colours.

const char* const kNew[] = {
    "16 15 3 1",
    "  c None",
    ". c #000000",
    "w c #FFFFFF",
    "   ......       ",
    "   .wwww..      ",
    "   .wwww.w.     ",
    "   .wwww.ww.    ",
    "   .wwww.....   ",
    "   .wwwwwwww.   ",
    "   .wwwwwwww.   ",
    "   .wwwwwwww.   ",
    "   .wwwwwwww.   ",
    "   .wwwwwwww.   ",
    "   .wwwwwwww.   ",
    "   .wwwwwwww.   ",
    "   .wwwwwwww.   ",
    "   .wwwwwwww.   ",
    "   ..........   "
};

const char* const kOpen[] = {
    "16 15 4 1",
    "  c None",
    ". c #000000",
    "o c #808000",
    "y c #FFFF00",
    "                ",
    "                ",
    "                ",
    " ....           ",
    ".oooo.          ",
    ".ooooo.......   ",
    ".oooooooooooo.  ",
    ".oooooooooooo.  ",
    ".oooo...........",
    ".ooo.yyyyyyyyyy.",
    ".oo.yyyyyyyyyy. ",
    ".o.yyyyyyyyyy.  ",
    "..yyyyyyyyyy.   ",
    "............    ",
    "                "
};

const char* const kSave[] = {
    "16 15 5 1",
    "  c None",
    ". c #000000",
    "b c #000080",
    "s c #C0C0C0",
    "w c #FFFFFF",
    "                ",
    " .............. ",
    " .b.wwwwwwww.b. ",
    " .b.ssssssss.b. ",
    " .b.wwwwwwww.b. ",
    " .b.ssssssss.b. ",
    " .b.wwwwwwww.b. ",
    " .b..........b. ",
    " .bbbbbbbbbbbb. ",
    " .bbbbbbbbbbbb. ",
    " .bb........bb. ",
    " .bb.bbssss.bb. ",
    " .bb.bbssss.bb. ",
    " .bb.bbssss.bb. ",
    "  ............. "
};

const char* const kCut[] = {
    "16 15 4 1",
    "  c None",
    ". c #000000",
    "b c #000080",
    "s c #C0C0C0",
    "   .       .    ",
    "   .       .    ",
    "   ..     ..    ",
    "    .     .     ",
    "    ..   ..     ",
    "     .. ..      ",
    "      .s.       ",
    "       .        ",
    "     bb bb      ",
    "    b  b  bb    ",
    "  bbb  b  b bb  ",
    " b  b  b  b   b ",
    " b   bb    b  b ",
    " b   b      bb  ",
    "  bbb           "
};

const char* const kCopy[] = {
    "16 15 4 1",
    "  c None",
    ". c #000000",
    "b c #000080",
    "w c #FFFFFF",
    "......          ",
    ".wwww..         ",
    ".wwww.w.        ",
    ".wwww....       ",
    ".wbbbb.......   ",
    ".wwwww.wwwww..  ",
    ".wbbbb.wwwww.w. ",
    ".wwwww.wwwww....",
    ".wbbbb.wbbbbbbw.",
    ".wwwww.wwwwwwww.",
    ".......wbbbbbbw.",
    "      .wwwwwwww.",
    "      .wbbbbbbw.",
    "      .wwwwwwww.",
    "      .........."
};

const char* const kPaste[] = {
    "16 15 7 1",
    "  c None",
    ". c #000000",
    "b c #000080",
    "g c #808080",
    "o c #808000",
    "s c #C0C0C0",
    "w c #FFFFFF",
    "   ......       ",
    "....gggg....    ",
    ".oo.ssss.oo.    ",
    ".oo......oo.    ",
    ".oooooooooo.    ",
    ".ooooo.......   ",
    ".ooooo.wwwww..  ",
    ".ooooo.wwwww.w. ",
    ".ooooo.wwwww....",
    ".ooooo.wbbbbbbw.",
    ".ooooo.wwwwwwww.",
    ".ooooo.wbbbbbbw.",
    ".ooooo.wwwwwwww.",
    ".ooooo.wbbbbbbw.",
    "................"
};

const char* const kPrint[] = {
    "16 15 6 1",
    "  c None",
    ". c #000000",
    "G c #00FF00",
    "g c #808080",
    "s c #C0C0C0",
    "w c #FFFFFF",
    "    ........    ",
    "    .wwwwww.    ",
    "    .wggggw.    ",
    "    .wwwwww.    ",
    "    .wggggw.    ",
    " .............. ",
    " .wwwwwwwwwwww. ",
    " .ssssssssssss. ",
    " .ssssssssssGs. ",
    " .ssssssssssss. ",
    " .sggggggggggs. ",
    " .............. ",
    "   .wwwwwwww.   ",
    "   .wwwwwwww.   ",
    "   ..........   "
};

const char* const kAbout[] = {
    "16 15 4 1",
    "  c None",
    ". c #000000",
    "b c #000080",
    "w c #FFFFFF",
    "    .......     ",
    "  ..wwwwwww..   ",
    " .wwwwbbbwwww.  ",
    ".wwwwbbwbbwwww. ",
    ".wwwwbbwbbwwww. ",
    ".wwwwwwwbbwwww. ",
    ".wwwwwwbbwwwww. ",
    ".wwwwwwbbwwwww. ",
    " .wwwwwwwwwww.  ",
    "  ..wwbbwww..   ",
    "    .wbbw..     ",
    "    .w...       ",
    "    ..          ",
    "    .           ",
    "                "
};

}  // namespace

std::vector<platform::CommandDef> MainCommands()
{
    using platform::Alt;
    using platform::Ctrl;
    using platform::KeyStroke;
    using platform::Shift;
    namespace vk = platform::vk;
    const std::string file = "ファイル(&F)";
    const std::string edit = "編集(&E)";
    const std::string view = "表示(&V)";
    const std::string help = "ヘルプ(&H)";
    // id, popup, menu text, grayed, separator before in the menu, image,
    // separator before on the toolbar, keys.
    return {
        {ID_FILE_NEW, file, "新規作成\tCtrl+N(&N)", false, false, kNew, false, {Ctrl('N')}},
        {ID_FILE_OPEN, file, "開く...\tCtrl+O(&O)", false, false, kOpen, false, {Ctrl('O')}},
        {ID_FILE_SAVE, file, "上書き保存\tCtrl+S(&S)", false, false, kSave, false, {Ctrl('S')}},
        {ID_FILE_SAVE_AS, file, "名前を付けて保存(&A)...", false, false, nullptr, false, {}},
        // Stands in for the recent-file list while that list is empty.
        {ID_FILE_MRU_FILE1, file, "最近使ったファイル", true, true, nullptr, false, {}},
        {ID_APP_EXIT, file, "アプリケーションの終了(&X)", false, true, nullptr, false, {}},
        {ID_EDIT_UNDO, edit, "元に戻す\tCtrl+Z(&U)", false, false, nullptr, false,
         {Ctrl('Z'), Alt(vk::kBack)}},
        {ID_EDIT_CUT, edit, "切り取り\tCtrl+X(&T)", false, true, kCut, true,
         {Ctrl('X'), Shift(vk::kDelete)}},
        {ID_EDIT_COPY, edit, "コピー\tCtrl+C(&C)", false, false, kCopy, false,
         {Ctrl('C'), Ctrl(vk::kInsert)}},
        {ID_EDIT_PASTE, edit, "貼り付け\tCtrl+V(&P)", false, false, kPaste, false,
         {Ctrl('V'), Shift(vk::kInsert)}},
        // A button only: nothing prints.
        {ID_FILE_PRINT, "", "", false, false, kPrint, true, {}},
        {ID_VIEW_TOOLBAR, view, "ツール バー(&T)", false, false, nullptr, false, {}},
        {ID_VIEW_STATUS_BAR, view, "ステータス バー(&S)", false, false, nullptr, false, {}},
        {ID_APP_ABOUT, help, "バージョン情報 Orvane(&A)...", false, false, kAbout, false, {}},
        {ID_NEXT_PANE, "", "", false, false, nullptr, false, {KeyStroke{.key = vk::kF6}}},
        {ID_PREV_PANE, "", "", false, false, nullptr, false, {Shift(vk::kF6)}},
    };
}

}  // namespace res
