// orvane.exe's resource script against the tables it is written from.
#include "res/windows/resource_script.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WindowsResourceScript, KeptScriptIsWhatTheTablesWrite)
{
    EXPECT_EQ(testfiles::ReadFile(ORVANE_SOURCE_DIR "/res/windows/orvane_resources.rc"), res::WindowsResourceScript())
        << "res/'s tables changed: write the script again with\n"
           "  build/res/orvane-resource-script > res/windows/orvane_resources.rc";
}

// What the dialog manager, the menu loader and the string loader must find,
// as the script spells it: quotes doubled, tabs and line feeds escaped,
// labels that show an ampersand as it stands.
TEST(WindowsResourceScript, SpellsTheTablesAsTheResourceCompilerReadsThem)
{
    const std::string script = res::WindowsResourceScript();
    for (const char* expected : {
             "#pragma code_page(65001)\n",
             "101 DIALOGEX 0, 0, 290, 200\nSTYLE DS_SETFONT | WS_CHILD\nFONT 10, \"ＭＳ ゴシック\", 400, 0, 128\n",
             "CAPTION \"バージョン情報 Orvane\"\nFONT 9, \"MS UI Gothic\", 0, 0, 1\n",
             "    CONTROL 128, -1, \"STATIC\", WS_CHILD | WS_VISIBLE | SS_ICON, 14, 14, 21, 20\n",
             "    CONTROL \"フォルダ：\", 1006, \"STATIC\", WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT | SS_NOPREFIX, "
             "7, 18, 276, 15, WS_EX_CLIENTEDGE\n",
             "        MENUITEM \"新規作成\\tCtrl+N(&N)\", 57600\n",
             "        MENUITEM \"最近使ったファイル\", 57616, GRAYED\n",
             "    8, 57643, VIRTKEY, ALT\n",
             "    117, 57681, VIRTKEY, SHIFT\n",
             "    128, \"Orvane\\n\\nOrvane\\nOrvane Files (*.orvd)\\n.orvd\\nOrvane.Document\\nOrvane.Document\"\n",
         })
        EXPECT_NE(script.find(expected), std::string::npos) << expected;
}

}  // namespace
