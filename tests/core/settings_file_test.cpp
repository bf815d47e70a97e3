/*
 * Checks how a ConversionList is written to and read from its binary settings file, and how
 * failures are reported. Saving and loading return an optional DocumentError, so an empty result
 * means success. Loading fills a list that may already hold data, so most load tests start from
 * Earlier() and look at which fields were replaced. The save tests look at the stored bytes, the
 * mode and the folder's entries. The last test turns errors into message texts.
 */
#include "core/settings/settings_file.h"

#include "core/settings/messages.h"
#include "file_size_limit.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using Kind = core::DocumentError::Kind;
using core::FileErrorCause;
using testfiles::FolderEntries;
using testfiles::Hex;
using testfiles::ReadFile;

// The list after removing index.htm from index.htm, style.css, main.js, with
// the output header web.h, and its 43 bytes.
core::ConversionList Example()
{
    // The count is 2 but three slots are filled: removing a name moves the later ones down and
    // leaves the last slot as it was. That stale "main.js" in slot 2 is part of the stored bytes.
    core::ConversionList list;
    list.m_strFile[0] = "style.css";
    list.m_strFile[1] = "main.js";
    list.m_strFile[2] = "main.js";
    list.m_nFileCount = 2;
    list.m_strOutputFile = "web.h";
    return list;
}

// A 4-byte count, then eleven texts, each behind its length: 4 + 10 + 8 + 8 up to the last filled
// slot, seven single zero bytes for the empty slots and 6 for the header make 43.
const std::string kExampleBytes = Hex(
    "02 00 00 00 09 73 74 79 6C 65 2E 63 73 73 07 6D 61 69 6E 2E 6A 73 07 6D 61 69 6E 2E 6A 73 "
    "00 00 00 00 00 00 00 05 77 65 62 2E 68");

// A list whose every member differs from the example's, to see what a load replaced.
core::ConversionList Earlier()
{
    core::ConversionList list;
    for (int i = 0; i < core::ConversionList::kMaxFiles; ++i)
        list.m_strFile[i] = "old" + std::to_string(i);
    list.m_nFileCount = 7;
    list.m_strOutputFile = "old.h";
    return list;
}

// Compares the whole slot array, not just the first m_nFileCount entries, because slots past the
// count are stored too.
void ExpectSameList(const core::ConversionList& actual, const core::ConversionList& expected)
{
    EXPECT_EQ(actual.m_nFileCount, expected.m_nFileCount);
    EXPECT_EQ(actual.m_strFile, expected.m_strFile);
    EXPECT_EQ(actual.m_strOutputFile, expected.m_strOutputFile);
}

class SettingsFile : public ::testing::Test {
protected:
    testfiles::TempFolder dir_;
};

TEST_F(SettingsFile, ExampleListIsStoredInItsFortyThreeBytes)
{
    const std::string path = dir_ / "web.orvd";
    ASSERT_FALSE(core::SaveConversionList(path, Example()));
    EXPECT_EQ(ReadFile(path), kExampleBytes);

    core::ConversionList loaded = Earlier();
    EXPECT_FALSE(core::LoadConversionList(path, loaded));
    ExpectSameList(loaded, Example());
}

TEST_F(SettingsFile, FreshDocumentIsFifteenZeroBytes)
{
    const std::string path = dir_ / "fresh.orvd";
    ASSERT_FALSE(core::SaveConversionList(path, core::ConversionList{}));
    // The 4-byte count plus a zero length byte for each of the ten slots and the header: 4 + 10 +
    // 1 = 15.
    EXPECT_EQ(ReadFile(path), std::string(15, '\0'));
}

TEST_F(SettingsFile, RoundTripKeepsStaleSlotsAndLongTexts)
{
    // After Remove(0) the slots are style.css, main.js, main.js with count 2. Append puts a.css
    // into slot 2, and Remove(2) lowers the count to 2 again but leaves the text there, so a.css
    // is now a stale entry that must survive the round trip.
    core::ConversionList list;
    for (const char* name : {"index.htm", "style.css", "main.js"})
        list.Append(name);
    list.Remove(0);
    list.Append("a.css");
    list.Remove(2);
    // The lengths sit on both sides of the points where the stored length changes form. 254 fits
    // in one byte, while FF announces a longer length. 65534 would read FF FE FF as a 16-bit
    // length, the same bytes that open a tagged Unicode text, so it needs a wider form.
    list.m_strFile[9] = std::string(254, 'x');
    list.m_strFile[8] = std::string(255, 'y');
    list.m_strFile[7] = std::string(65533, 'z');
    list.m_strFile[6] = std::string(65534, 'w');
    // The byte 95 is not valid UTF-8 here and must still come back unchanged.
    list.m_strOutputFile = "out\\\x95\x5C.h";

    const std::string path = dir_ / "list.orvd";
    ASSERT_FALSE(core::SaveConversionList(path, list));
    core::ConversionList loaded = Earlier();
    EXPECT_FALSE(core::LoadConversionList(path, loaded));
    ExpectSameList(loaded, list);
    EXPECT_EQ(loaded.m_strFile[2], "a.css");
}

TEST_F(SettingsFile, CutFileKeepsEveryFieldReadInFull)
{
    // Where each field of the example ends: the count, the ten slots, the header.
    const std::size_t fieldEnds[12] = {4, 14, 22, 30, 31, 32, 33, 34, 35, 36, 37, 43};
    const core::ConversionList example = Example();
    // Starts at 1 because an empty file is no error, and stops at 42 bytes, so the header is never
    // complete and "old.h" stays.
    for (std::size_t cut = 1; cut < kExampleBytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        const std::string path = dir_.Write("cut.orvd", kExampleBytes.substr(0, cut));
        core::ConversionList loaded = Earlier();
        const auto error = core::LoadConversionList(path, loaded);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind, Kind::Format);

        // A field is taken only when its last byte is there. With cut 25 the count (4) and slots 0
        // and 1 (14 and 22) are new, while slot 2 would need 30 bytes and stays "old2".
        core::ConversionList expected = Earlier();
        if (cut >= fieldEnds[0])
            expected.m_nFileCount = example.m_nFileCount;
        for (int slot = 0; slot < 10; ++slot)
            if (cut >= fieldEnds[1 + slot])
                expected.m_strFile[slot] = example.m_strFile[slot];
        ExpectSameList(loaded, expected);
    }
}

TEST_F(SettingsFile, WhatALoadTakesFromOddFiles)
{
    // What the list holds afterwards. In the CountZero rows the count of 0 was read in full before
    // the first slot failed, so only the count changes.
    enum class After { Earlier, CountZero, Example };
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<Kind> error;
        After after;
    };
    const Case table[] = {
        {"empty file", "", std::nullopt, After::Earlier},
        {"one byte", Hex("02"), Kind::Format, After::Earlier},
        {"three bytes", Hex("02 00 00"), Kind::Format, After::Earlier},
        {"bytes after the header", kExampleBytes + "trailing\xFF\xFF\xFF", std::nullopt, After::Example},
        // A count the slots can't be indexed by is refused before it is taken.
        {"count 11", Hex("0B 00 00 00") + kExampleBytes.substr(4), Kind::Format, After::Earlier},
        {"count -1", Hex("FF FF FF FF") + kExampleBytes.substr(4), Kind::Format, After::Earlier},
        {"count INT_MIN", Hex("00 00 00 80") + kExampleBytes.substr(4), Kind::Format, After::Earlier},
        // 4 GiB claimed in a 20-byte file: refused without reserving it.
        {"huge claim", Hex("00 00 00 00 FF FF FF FE FF FF FF 61 62 63 64 65 66 67 68 69"), Kind::Format,
         After::CountZero},
        {"64-bit length too large", Hex("00 00 00 00 FF FF FF FF FF FF FF 00 00 00 80 00 00 00 00"), Kind::Other,
         After::CountZero},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        const std::string path = dir_.Write("odd.orvd", row.bytes);
        core::ConversionList loaded = Earlier();
        const auto error = core::LoadConversionList(path, loaded);
        // Has to end the test on a mismatch: *row.error below may be read only if both sides hold
        // an error.
        ASSERT_EQ(error.has_value(), row.error.has_value());
        if (error) {
            EXPECT_EQ(error->kind, *row.error);
        }
        core::ConversionList expected = row.after == After::Example ? Example() : Earlier();
        if (row.after == After::CountZero)
            expected.m_nFileCount = 0;
        ExpectSameList(loaded, expected);
    }
}

TEST_F(SettingsFile, FifteenBytePrefixIsAcceptedWhenItsBytesAreThere)
{
    // Slot 0 spells its length 3 in the widest form: seven FF bytes and an 8-byte number, 15 bytes
    // in all. The nine zero bytes are the empty slots 1 to 9, and the header is a tagged text of
    // two UTF-16 units.
    const std::string bytes = Hex("01 00 00 00 FF FF FF FF FF FF FF 03 00 00 00 00 00 00 00") + "abc"
        + std::string(9, '\0') + Hex("FF FE FF 02 68 88 41 00");
    core::ConversionList loaded = Earlier();
    EXPECT_FALSE(core::LoadConversionList(dir_.Write("wide.orvd", bytes), loaded));
    EXPECT_EQ(loaded.m_nFileCount, 1);
    EXPECT_EQ(loaded.m_strFile[0], "abc");
    EXPECT_EQ(loaded.m_strFile[1], "");
    EXPECT_EQ(loaded.m_strOutputFile, "\xE8\xA1\xA8" "A");
}

TEST_F(SettingsFile, LoadOfWhatCannotBeOpenedNamesTheFile)
{
    struct Case {
        std::string path;
        FileErrorCause cause;
    };
    // "plain" is a regular file used as a folder, which gives badPath and not fileNotFound. The
    // error carries the path exactly as it was passed in.
    const Case table[] = {
        {dir_ / "missing.orvd", FileErrorCause::fileNotFound},
        {dir_ / "no-folder/setting.orvd", FileErrorCause::fileNotFound},
        // The folder itself, named without its final '/'.
        {dir_.path().substr(0, dir_.path().size() - 1), FileErrorCause::accessDenied},
        {dir_.Write("plain", "x") + "/setting.orvd", FileErrorCause::badPath},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.path);
        core::ConversionList loaded = Earlier();
        const auto error = core::LoadConversionList(row.path, loaded);
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, (core::DocumentError{Kind::File, {row.cause, row.path}}));
        ExpectSameList(loaded, Earlier());
    }
}

TEST_F(SettingsFile, NamedPipeLoadsLikeAnEmptyFileWithoutWaiting)
{
    const std::string path = dir_ / "pipe.orvd";
    // Nobody has the pipe open for writing, so an ordinary blocking open for reading would hang
    // here.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    core::ConversionList loaded = Earlier();
    EXPECT_FALSE(core::LoadConversionList(path, loaded));
    ExpectSameList(loaded, Earlier());
}

TEST_F(SettingsFile, SaveKeepsPermissionBitsAndLeavesNoTemporaryFile)
{
    const std::string path = dir_.Write("keep.orvd", "old");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_FALSE(core::SaveConversionList(path, Example()));
    EXPECT_EQ(ReadFile(path), kExampleBytes);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(FolderEntries(dir_.path()), std::vector<std::string>{"keep.orvd"});
}

TEST_F(SettingsFile, SaveThatCannotOpenNamesTheFile)
{
    fs::create_directory(dir_ / "folder.orvd");
    struct Case {
        std::string path;
        FileErrorCause cause;
    };
    const Case table[] = {
        {dir_ / "no-folder/setting.orvd", FileErrorCause::fileNotFound},
        {dir_ / "folder.orvd", FileErrorCause::accessDenied},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.path);
        const auto error = core::SaveConversionList(row.path, Example());
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, (core::DocumentError{Kind::File, {row.cause, row.path}}));
    }
    EXPECT_EQ(FolderEntries(dir_.path()), std::vector<std::string>{"folder.orvd"});
}

TEST_F(SettingsFile, SaveFailingWhileWritingLeavesTheOldFile)
{
    const std::string path = dir_.Write("setting.orvd", kExampleBytes);
    core::ConversionList big = Example();
    big.m_strFile[5] = std::string(100000, 'x');

    // A file-size limit makes the writes fail part way.
    std::optional<core::DocumentError> error;
    {
        // The limit is meant for the save alone, so it lives in its own block; error is declared
        // outside it to be checked afterwards.
        const testfiles::FileSizeLimit limit(10000);
        error = core::SaveConversionList(path, big);
    }

    ASSERT_TRUE(error);
    EXPECT_EQ(*error, (core::DocumentError{Kind::File, {FileErrorCause::diskFull, path}}));
    EXPECT_EQ(ReadFile(path), kExampleBytes);
    EXPECT_EQ(FolderEntries(dir_.path()), std::vector<std::string>{"setting.orvd"});
}

TEST(DocumentErrorMessage, NamesTheFileOrTellsTheKind)
{
    struct Case {
        core::DocumentError error;
        bool saving;
        std::string text;
    };
    // A path in the error is the one shown; when it is empty, the path given to the call is used,
    // as in the accessDenied row. In the Other rows, saving chooses between the wording for
    // opening and the one for saving.
    const Case table[] = {
        {{Kind::File, {FileErrorCause::fileNotFound, "/a/setting.orvd"}}, false, "/a/setting.orvd が見つかりませんでした。"},
        {{Kind::File, {FileErrorCause::accessDenied, ""}}, true, "/load/path.orvd へのアクセスは拒否されました。"},
        {{Kind::Format, {}}, false, core::messages::kUnexpectedFileFormat},
        {{Kind::Format, {}}, true, "予期しないファイル形式です。"},
        {{Kind::Other, {}}, false, "ドキュメントを開くことに失敗しました。"},
        {{Kind::Other, {}}, true, "ドキュメントの保存に失敗しました。"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(core::DocumentErrorMessage(row.error, "/load/path.orvd", row.saving), row.text);
    }
}

}  // namespace
