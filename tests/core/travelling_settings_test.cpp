// Settings files that travel between Japanese Windows and here: the Windows
// form (code page 932 names, names behind the Unicode tag, both mixed) opens
// with the same names, and what is saved here reads on Windows as them.

#include "core/settings/settings_file.h"

#include "test_files.h"
#include "windows_form.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testfiles::Cp932;
using testfiles::ReadFile;
using testfiles::Utf16;
using testfiles::WindowsSettingsBytes;

// One name in its three spellings.
struct Name {
    std::string utf8;
    std::string cp932;
    std::u16string utf16;
};

const Name kTest = {"\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88.html", "\x83\x65\x83\x58\x83\x67.html", u"テスト.html"};
// 表 ends in 0x5C, a backslash byte, in code page 932.
const Name kTable = {"css\\\xE8\xA1\xA8.css", "css\\\x95\x5C.css", u"css\\表.css"};
const Name kIndex = {"index.html", "index.html", u"index.html"};
const Name kStale = {"\xE5\x8F\xA4\xE3\x81\x84.js", "\x8C\xC3\x82\xA2.js", u"古い.js"};
const Name kOutput = {"\xE5\x87\xBA\xE5\x8A\x9B\\web.h", "\x8F\x6F\x97\xCD\\web.h", u"出力\\web.h"};

// Three sources in use, a stale fourth slot, and the output header.
core::ConversionList Expected()
{
    core::ConversionList list;
    for (const Name* name : {&kTest, &kTable, &kIndex})
        list.Append(name->utf8);
    list.m_strFile[3] = kStale.utf8;
    list.m_strOutputFile = kOutput.utf8;
    return list;
}

struct WindowsFile {
    const char* form;
    std::string bytes;
};

std::vector<WindowsFile> WindowsFiles()
{
    return {
        {"code page 932, untagged",
         WindowsSettingsBytes(3, {Cp932(kTest.cp932), Cp932(kTable.cp932), Cp932(kIndex.cp932), Cp932(kStale.cp932)},
                              Cp932(kOutput.cp932))},
        {"tagged UTF-16",
         WindowsSettingsBytes(3, {Utf16(kTest.utf16), Utf16(kTable.utf16), Utf16(kIndex.utf16), Utf16(kStale.utf16)},
                              Utf16(kOutput.utf16))},
        {"mixed slots",
         WindowsSettingsBytes(3, {Cp932(kTest.cp932), Utf16(kTable.utf16), Cp932(kIndex.cp932), Utf16(kStale.utf16)},
                              Cp932(kOutput.cp932))},
    };
}

class TravellingSettings : public ::testing::Test {
protected:
    testfiles::TempFolder dir_;
};

TEST_F(TravellingSettings, WindowsFilesOpenWithTheirNames)
{
    for (const WindowsFile& file : WindowsFiles()) {
        SCOPED_TRACE(file.form);
        core::ConversionList loaded;
        ASSERT_FALSE(core::LoadConversionList(dir_.Write("win.orvd", file.bytes), loaded));
        const core::ConversionList expected = Expected();
        EXPECT_EQ(loaded.m_nFileCount, 3);
        EXPECT_EQ(loaded.m_strFile, expected.m_strFile);
        EXPECT_EQ(loaded.m_strOutputFile, expected.m_strOutputFile);
        EXPECT_TRUE(core::NamesWithoutCp932Form(loaded).empty());
    }
}

TEST_F(TravellingSettings, SavedFilesReadOnWindowsAsTheSameNames)
{
    // Each Windows file opened and saved again, and the list made here.
    std::vector<core::ConversionList> lists{Expected()};
    for (const WindowsFile& file : WindowsFiles()) {
        core::ConversionList loaded;
        ASSERT_FALSE(core::LoadConversionList(dir_.Write("win.orvd", file.bytes), loaded));
        lists.push_back(loaded);
    }
    for (const core::ConversionList& list : lists) {
        const std::string path = dir_ / "saved.orvd";
        ASSERT_FALSE(core::SaveConversionList(path, list));
        const auto windows = testfiles::ReadAsWindows(ReadFile(path));
        ASSERT_TRUE(windows);
        EXPECT_EQ(windows->count, 3);
        EXPECT_EQ(windows->names[0], kTest.cp932);
        EXPECT_EQ(windows->names[1], kTable.cp932);
        EXPECT_EQ(windows->names[2], kIndex.cp932);
        EXPECT_EQ(windows->names[3], kStale.cp932);
        EXPECT_EQ(windows->names[4], "");
        EXPECT_EQ(windows->output, kOutput.cp932);
        // Only the names outside ASCII carry the tag.
        const std::array<bool, 11> tagged{true, true, false, true, false, false, false, false, false, false, true};
        EXPECT_EQ(windows->tagged, tagged);
    }
}

// The same bytes on Linux and on Windows, where this test runs too: ASCII
// names as they always were, others behind the tag.
TEST_F(TravellingSettings, SavedBytesAreTheSameOnEverySystem)
{
    core::ConversionList ascii;
    for (const char* name : {"style.css", "main.js", "main.js"})
        ascii.Append(name);
    ascii.Remove(0);
    ascii.m_strOutputFile = "web.h";
    const std::string path = dir_ / "saved.orvd";
    ASSERT_FALSE(core::SaveConversionList(path, ascii));
    EXPECT_EQ(ReadFile(path),
              testfiles::Hex("02 00 00 00 07 6D 61 69 6E 2E 6A 73 07 6D 61 69 6E 2E 6A 73 07 6D 61 69 "
                             "6E 2E 6A 73 00 00 00 00 00 00 00 05 77 65 62 2E 68"));

    ASSERT_FALSE(core::SaveConversionList(path, Expected()));
    EXPECT_EQ(ReadFile(path),
              WindowsSettingsBytes(3,
                                   {Utf16(kTest.utf16), Utf16(kTable.utf16), Cp932(kIndex.cp932), Utf16(kStale.utf16)},
                                   Utf16(kOutput.utf16)));
}

// "ﾃｽ.htm" in code page 932 is C3 BD, which UTF-8 reads as "ý.htm": the
// list takes the reading that names a file, code page 932's when both or
// neither do, since untagged names outside ASCII come from Windows.
TEST_F(TravellingSettings, AnUntaggedNameBothEncodingsReadNamesTheFileThatExists)
{
    const std::string katakana = "\xEF\xBE\x83\xEF\xBD\xBD.htm";  // ﾃｽ.htm
    const std::string accented = "\xC3\xBD.htm";                    // ý.htm, and the bytes Windows writes
    const std::string path = dir_ / "setting.orvd";
    testfiles::WriteFile(path, WindowsSettingsBytes(1, {Cp932(accented), Cp932(""), Cp932(""), Cp932("")}, Cp932("w.h")));
    const struct {
        std::vector<std::string> files;
        std::string read;
    } cases[] = {
        {{}, katakana},
        {{katakana}, katakana},
        {{accented}, accented},
        {{katakana, accented}, katakana},
    };
    for (const auto& c : cases) {
        testfiles::TempFolder folder;
        const std::string project = folder / "setting.orvd";
        testfiles::WriteFile(project, ReadFile(path));
        for (const std::string& file : c.files)
            testfiles::WriteFile(folder / file, "x");
        core::ConversionList loaded;
        ASSERT_FALSE(core::LoadConversionList(project, loaded));
        EXPECT_EQ(loaded.m_strFile[0], c.read) << c.files.size();
    }
}

// A name is safe only when it comes back through code page 932: "¥" takes
// the form of '\\' there, so "a¥b.html" would name a file in folder "a".
TEST(Cp932RoundTrip, NamesThatAnotherCharacterStandsForAreNamed)
{
    const struct {
        const char* name;
        bool safe;
    } cases[] = {
        {"a\xC2\xA5" "b.html", false},    // ¥
        {"\xC2\xA2.css", false},          // ¢
        {"\xC2\xA3.css", false},          // £
        {"\xC2\xAC.css", false},          // ¬
        {"\xE2\x80\x94.css", false},      // — (em dash)
        {"\xE2\x80\x96.css", false},      // ‖
        {"\xE2\x80\xBE.css", false},      // ‾
        {"\xE2\x88\x92.css", false},      // − (minus)
        {"\xE3\x80\x9C.css", false},      // 〜 (wave dash)
        {"caf\xC3\xA9.css", false},       // é
        {"\xEF\xBD\x9E.css", true},       // ～ (fullwidth tilde), what 〜 becomes
        {"\xEF\xBE\x83\xEF\xBD\xBD.htm", true},  // ﾃｽ
        {"\xE6\x97\xA5\xE6\x9C\xAC.html", true},  // 日本
        {"plain.html", true},
    };
    for (const auto& c : cases) {
        core::ConversionList list;
        list.Append(c.name);
        list.m_strOutputFile = "web.h";
        EXPECT_EQ(core::NamesWithoutCp932Form(list).empty(), c.safe) << c.name;
    }
}

TEST_F(TravellingSettings, NamesWithoutACodePage932FormAreSavedAndNamed)
{
    core::ConversionList list;
    list.Append("\xF0\x9F\x98\x80.html");  // U+1F600
    list.Append(kTest.utf8);
    list.Append("caf\xC3\xA9.css");  // é: code page 932 has no accented letters
    list.Append("ok.js");
    list.Remove(3);  // the stale slot is not shown anywhere: no warning for it
    list.m_strFile[3] = "\xF0\x9F\x98\x80.stale";
    list.m_strOutputFile = "\xE2\x82\xAC.h";  // €
    EXPECT_EQ(core::NamesWithoutCp932Form(list),
              (std::vector<std::string>{"\xF0\x9F\x98\x80.html", "caf\xC3\xA9.css", "\xE2\x82\xAC.h"}));

    // Nothing is lost here.
    const std::string path = dir_ / "emoji.orvd";
    ASSERT_FALSE(core::SaveConversionList(path, list));
    core::ConversionList loaded;
    ASSERT_FALSE(core::LoadConversionList(path, loaded));
    EXPECT_EQ(loaded.m_strFile, list.m_strFile);
    EXPECT_EQ(loaded.m_strOutputFile, list.m_strOutputFile);

    // Windows reads another name, which is why the warning is given.
    const auto windows = testfiles::ReadAsWindows(ReadFile(path));
    ASSERT_TRUE(windows);
    EXPECT_NE(windows->names[0].find('?'), std::string::npos);
    EXPECT_EQ(windows->names[1], kTest.cp932);
}

}  // namespace
