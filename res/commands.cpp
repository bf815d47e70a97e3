/*
 * Declares the main window's commands as one list of data, from which both the menu and the
 * accelerator table are built. An entry has an id and, where needed, a popup and menu text, a
 * button image and key strokes; a command does not appear in a place whose part is left out.
 * FindMenu and FindAccelerators reach the list through a function pointer in the frame table and
 * build it anew for each lookup. The order of the entries matters, because separators are flags
 * meaning "before this one".
 */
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

// An XPM picture: the header gives 16 columns, 15 rows, four colours and one character per pixel,
// so the array must hold 1 + 4 + 15 = 20 strings. Each row needs exactly 16 characters, trailing
// spaces included; a space is transparent.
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

// Five colours, so 21 strings. The last row starts one column further in than the first drawn row,
// which leaves the lower left corner transparent.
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

// The grey s colours a single pixel, yet it still needs its own colour line and counts among the
// four.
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

// Seven colours, so 1 + 7 + 15 = 23 strings; a colour added here must also raise the 7 in the
// header.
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

// The colour keys are case-sensitive: G is the one bright green pixel, g is grey.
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

// The last row is blank but must stay, since the header promises 15 rows.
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

// The list is new on each call, but the images are static arrays, so pointers to them stay valid
// after it returns.
std::vector<platform::CommandDef> MainCommands()
{
    using platform::Alt;
    using platform::Ctrl;
    using platform::KeyStroke;
    using platform::Shift;
    namespace vk = platform::vk;
    // Entries of one popup share one string, so their popup texts cannot drift apart. The letter
    // after the ampersand is the mnemonic.
    const std::string file = "ファイル(&F)";
    const std::string edit = "編集(&E)";
    const std::string view = "表示(&V)";
    const std::string help = "ヘルプ(&H)";
    // Designated initializers must follow the order in which CommandDef declares its members, so
    // keep the sequence used here. The key named after the tab in menuText is only text; the
    // strokes themselves are in keys, and both must be changed together. Cut, for example, shows
    // Ctrl+X but also lists Shift+Delete. The two toolbar separators group the buttons as New,
    // Open, Save, then Cut, Copy, Paste, then Print, About.
    return {
        {.id = ID_FILE_NEW, .popup = file, .menuText = "新規作成\tCtrl+N(&N)", .image = kNew, .keys = {Ctrl('N')}},
        {.id = ID_FILE_OPEN, .popup = file, .menuText = "開く...\tCtrl+O(&O)", .image = kOpen, .keys = {Ctrl('O')}},
        {.id = ID_FILE_SAVE, .popup = file, .menuText = "上書き保存\tCtrl+S(&S)", .image = kSave, .keys = {Ctrl('S')}},
        {.id = ID_FILE_SAVE_AS, .popup = file, .menuText = "名前を付けて保存(&A)..."},
        // Stands in for the recent-file list while that list is empty.
        {.id = ID_FILE_MRU_FILE1,
         .popup = file,
         .menuText = "最近使ったファイル",
         .grayed = true,
         .menuSeparatorBefore = true},
        {.id = ID_APP_EXIT, .popup = file, .menuText = "アプリケーションの終了(&X)", .menuSeparatorBefore = true},
        {.id = ID_EDIT_UNDO, .popup = edit, .menuText = "元に戻す\tCtrl+Z(&U)", .keys = {Ctrl('Z'), Alt(vk::kBack)}},
        {.id = ID_EDIT_CUT,
         .popup = edit,
         .menuText = "切り取り\tCtrl+X(&T)",
         .menuSeparatorBefore = true,
         .image = kCut,
         .toolbarSeparatorBefore = true,
         .keys = {Ctrl('X'), Shift(vk::kDelete)}},
        {.id = ID_EDIT_COPY,
         .popup = edit,
         .menuText = "コピー\tCtrl+C(&C)",
         .image = kCopy,
         .keys = {Ctrl('C'), Ctrl(vk::kInsert)}},
        {.id = ID_EDIT_PASTE,
         .popup = edit,
         .menuText = "貼り付け\tCtrl+V(&P)",
         .image = kPaste,
         .keys = {Ctrl('V'), Shift(vk::kInsert)}},
        // A button only: nothing prints.
        {.id = ID_FILE_PRINT, .image = kPrint, .toolbarSeparatorBefore = true},
        {.id = ID_VIEW_TOOLBAR, .popup = view, .menuText = "ツール バー(&T)"},
        {.id = ID_VIEW_STATUS_BAR, .popup = view, .menuText = "ステータス バー(&S)"},
        {.id = ID_APP_ABOUT, .popup = help, .menuText = "バージョン情報 Orvane(&A)...", .image = kAbout},
        {.id = ID_NEXT_PANE, .keys = {KeyStroke{.key = vk::kF6}}},
        {.id = ID_PREV_PANE, .keys = {Shift(vk::kF6)}},
    };
}

}  // namespace res
