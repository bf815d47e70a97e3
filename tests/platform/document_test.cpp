/*
 * Tests loading, saving, creating and naming of a COrvaneDoc without a main window, against real
 * files in a temporary folder and scripted message boxes. The document is filled with recognisable
 * earlier values, then an operation runs, and the tests compare the fields, the modified flag and
 * the message shown. A load that breaks off keeps the fields it has read and leaves the document
 * modified; a save that fails leaves both the flag and the old file alone.
 */
#include "core/settings/archive.h"
#include "doc/orvane_doc.h"
#include "fake_dialogs.h"
#include "platform/message_box.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testfiles::FolderEntries;
using testfiles::Hex;
using testfiles::ReadFile;

// Slots style.css, main.js, main.js (count 2) and the header web.h.
const std::string kExampleBytes = Hex(
    "02 00 00 00 09 73 74 79 6C 65 2E 63 73 73 07 6D 61 69 6E 2E 6A 73 07 6D 61 69 6E 2E 6A 73 "
    "00 00 00 00 00 00 00 05 77 65 62 2E 68");

// Shown both when the data ends too early and when the count is out of range.
const char* const kFormat = "予期しないファイル形式です。";

// Records the framework's calls into the document, with the modified flag at each.
class TracingDoc : public COrvaneDoc {
public:
    void DeleteContents() override
    {
        // The flag is noted before the base method runs, so the entry shows the state in which the
        // call arrived.
        calls.push_back(IsModified() ? "DeleteContents(modified)" : "DeleteContents");
        COrvaneDoc::DeleteContents();
    }
    void Serialize(core::Archive& ar) override
    {
        calls.push_back(IsModified() ? "Serialize(modified)" : "Serialize");
        // Throws before the base class writes a field, and only when storing, so loads through the
        // same document still work. It stands for a failure that is not a file error.
        if (failStoring && ar.IsStoring())
            throw std::bad_alloc();
        COrvaneDoc::Serialize(ar);
    }
    std::vector<std::string> calls;
    bool failStoring = false;
};

// Each slot gets its own text, so a slot that was not read can be told from one that was cleared
// or mixed up with another. The modified flag is left alone; tests set it themselves.
void FillEarlier(COrvaneDoc& doc)
{
    for (int i = 0; i < 10; ++i)
        doc.m_strFile[i] = "old" + std::to_string(i);
    doc.m_nFileCount = 7;
    doc.m_strOutputFile = "old.h";
}

std::vector<std::string> Slots(const COrvaneDoc& doc)
{
    return {doc.m_strFile.begin(), doc.m_strFile.end()};
}

// doc_ is declared last and so destroyed first, while the dialogs and the folder still exist.
class Document : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The caption that ExpectShown compares with comes from here.
        platform::SetAppName("Orvane");
        FillEarlier(doc_);
    }

    // Checks that exactly the warning `text` was shown (none when nullopt),
    // with OK and the application's caption, and forgets it.
    void ExpectShown(const std::optional<std::string>& text)
    {
        // A wrong count leaves this helper at once, so front() is not reached on an empty vector;
        // the test that called it goes on.
        ASSERT_EQ(dialogs_.messages.size(), text ? 1u : 0u);
        if (text) {
            const auto& m = dialogs_.messages.front();
            EXPECT_EQ(m.text, *text);
            EXPECT_EQ(m.caption, "Orvane");
            EXPECT_EQ(m.icon, platform::Icon::Exclamation);
            EXPECT_EQ(m.buttons, platform::Buttons::Ok);
        }
        dialogs_.messages.clear();
    }

    FakeDialogs dialogs_;
    testfiles::TempFolder dir_;
    TracingDoc doc_;
};

// A missing file changes nothing, not even the flag. An empty file loads successfully, keeps the
// earlier fields and clears the flag. Bytes after the header are ignored. Any other failure here
// leaves the flag set, even if it was clear before.
TEST_F(Document, LoadOutcomesFollowTheStateTable)
{
    const std::vector<std::string> earlier = {"old0", "old1", "old2", "old3", "old4",
                                              "old5", "old6", "old7", "old8", "old9"};
    const std::vector<std::string> example = {"style.css", "main.js", "main.js", "", "", "", "", "", "", ""};
    const std::vector<std::string> firstThree = {"style.css", "main.js", "main.js", "old3", "old4",
                                                 "old5", "old6", "old7", "old8", "old9"};
    struct Case {
        const char* name;
        std::optional<std::string> bytes;  // none: the file does not exist
        bool modifiedBefore;
        bool result;
        std::int32_t count;
        std::vector<std::string> slotTexts;
        std::string output;
        bool modifiedAfter;
        std::optional<std::string> message;  // "%1" stands for the path
    };
    // In the "count 11" row the count is complete but above the ten slots, so it is refused before
    // it is stored and 7 remains. In the last row the count 3 is already stored when the string
    // length fails, and the message is the general one for opening, not the one for the format.
    const Case table[] = {
        {"missing, clean", std::nullopt, false, false, 7, earlier, "old.h", false, "%1 が見つかりませんでした。"},
        {"missing, modified", std::nullopt, true, false, 7, earlier, "old.h", true, "%1 が見つかりませんでした。"},
        {"empty file", "", true, true, 7, earlier, "old.h", false, std::nullopt},
        {"example", kExampleBytes, true, true, 2, example, "web.h", false, std::nullopt},
        {"bytes after the header", kExampleBytes + "junk", false, true, 2, example, "web.h", false, std::nullopt},
        {"two bytes", Hex("02 00"), false, false, 7, earlier, "old.h", true, kFormat},
        {"count and three strings", kExampleBytes.substr(0, 30), false, false, 2, firstThree, "old.h", true,
         kFormat},
        {"count 11", Hex("0B 00 00 00") + kExampleBytes.substr(4), false, false, 7, earlier, "old.h", true, kFormat},
        {"64-bit length too large", Hex("03 00 00 00 FF FF FF FF FF FF FF 00 00 00 80 00 00 00 00"), false, false, 3,
         earlier, "old.h", true, "ドキュメントを開くことに失敗しました。"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        // The document is shared by all rows, so the traces of the previous load have to be
        // overwritten first.
        FillEarlier(doc_);
        doc_.SetModifiedFlag(row.modifiedBefore);
        const std::string path = row.bytes ? dir_.Write("load.orvd", *row.bytes) : dir_ / "missing.orvd";
        // A reply is queued only for rows that expect a message.
        if (row.message)
            dialogs_.answers = {platform::Answer::Ok};

        EXPECT_EQ(doc_.OnOpenDocument(path), row.result);
        EXPECT_EQ(doc_.m_nFileCount, row.count);
        EXPECT_EQ(Slots(doc_), row.slotTexts);
        EXPECT_EQ(doc_.m_strOutputFile, row.output);
        EXPECT_EQ(doc_.IsModified(), row.modifiedAfter);
        ExpectShown(row.message ? std::optional(core::FormatMessage1(*row.message, path)) : std::nullopt);
    }
}

TEST_F(Document, EveryCutOfAValidFileKeepsTheFieldsReadAndShowsTheFormatMessage)
{
    // Where each field of the example ends: the count, the ten slots, the header.
    const std::size_t fieldEnds[12] = {4, 14, 22, 30, 31, 32, 33, 34, 35, 36, 37, 43};
    const char* const exampleSlots[10] = {"style.css", "main.js", "main.js", "", "", "", "", "", "", ""};
    // Starts at 1 because an empty file is a successful load, and stops one byte short of the
    // whole file, so each length tried has to fail.
    for (std::size_t cut = 1; cut < kExampleBytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        FillEarlier(doc_);
        doc_.SetModifiedFlag(false);
        const std::string path = dir_.Write("cut.orvd", kExampleBytes.substr(0, cut));
        dialogs_.answers = {platform::Answer::Ok};

        EXPECT_FALSE(doc_.OnOpenDocument(path));
        EXPECT_TRUE(doc_.IsModified());
        ExpectShown(kFormat);
        EXPECT_EQ(doc_.m_nFileCount, cut >= fieldEnds[0] ? 2 : 7);
        // A field is replaced only when all its bytes are there. With a cut of 22, slots 0 and 1
        // come from the example, while slot 2, which ends at 30, still holds "old2". From 31 on
        // slot 3 is an empty string, which also counts as read.
        for (int slot = 0; slot < 10; ++slot)
            EXPECT_EQ(doc_.m_strFile[slot], cut >= fieldEnds[1 + slot] ? exampleSlots[slot] : "old" + std::to_string(slot));
        // The header ends at byte 43 and the longest cut is 42, so it is not replaced in any
        // round.
        EXPECT_EQ(doc_.m_strOutputFile, "old.h");
    }
}

// The flag is set between DeleteContents and Serialize, so a load that breaks off is already
// marked. An empty file skips Serialize, and a failed read calls DeleteContents again, which does
// not clear the fields already read.
TEST_F(Document, LoadMarksModifiedBeforeReading)
{
    struct Case {
        std::optional<std::string> bytes;
        std::vector<std::string> calls;
    };
    const Case table[] = {
        {std::nullopt, {}},
        {"", {"DeleteContents"}},
        {kExampleBytes, {"DeleteContents", "Serialize(modified)"}},
        {Hex("02"), {"DeleteContents", "Serialize(modified)", "DeleteContents(modified)"}},
    };
    for (const auto& row : table) {
        dialogs_.messages.clear();
        // A load that fails warns; the answer goes unused when it succeeds.
        dialogs_.answers = {platform::Answer::Ok};
        doc_.calls.clear();
        doc_.SetModifiedFlag(false);
        doc_.OnOpenDocument(row.bytes ? dir_.Write("order.orvd", *row.bytes) : dir_ / "missing.orvd");
        EXPECT_EQ(doc_.calls, row.calls);
    }
}

// Uses a plain new document, so the slots not set here are empty. The count is written as it
// stands: 2, although three slots are filled.
TEST_F(Document, SaveWritesTheFieldsAndClearsTheFlag)
{
    COrvaneDoc doc;
    doc.m_strFile[0] = "style.css";
    doc.m_strFile[1] = "main.js";
    doc.m_strFile[2] = "main.js";
    doc.m_nFileCount = 2;
    doc.m_strOutputFile = "web.h";
    doc.SetModifiedFlag(true);
    const std::string path = dir_.Write("save.orvd", "old content");

    EXPECT_TRUE(doc.OnSaveDocument(path));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(ReadFile(path), kExampleBytes);
    ExpectShown(std::nullopt);

    COrvaneDoc fresh;
    EXPECT_TRUE(fresh.OnSaveDocument(dir_ / "fresh.orvd"));
    // An untouched document still writes each field: 4 bytes for the count, one zero length for
    // each of the ten slots and one for the header make 15.
    EXPECT_EQ(ReadFile(dir_ / "fresh.orvd"), std::string(15, '\0'));
}

// Three failures with three messages: the folder of the path does not exist, the path is itself a
// folder, and storing throws.
TEST_F(Document, FailedSaveKeepsFlagAndOldFile)
{
    fs::create_directory(dir_ / "folder.orvd");
    const std::string existing = dir_.Write("setting.orvd", kExampleBytes);
    struct Case {
        std::string path;
        bool failStoring;
        std::string message;
    };
    const Case table[] = {
        {dir_ / "no-folder/a.orvd", false, (dir_ / "no-folder/a.orvd") + " が見つかりませんでした。"},
        {dir_ / "folder.orvd", false, (dir_ / "folder.orvd") + " へのアクセスは拒否されました。"},
        {existing, true, "ドキュメントの保存に失敗しました。"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.path);
        doc_.failStoring = row.failStoring;
        // Set again for each row, so that a save which wrongly cleared it is caught in its own
        // row.
        doc_.SetModifiedFlag(true);
        dialogs_.answers = {platform::Answer::Ok};
        EXPECT_FALSE(doc_.OnSaveDocument(row.path));
        EXPECT_TRUE(doc_.IsModified());
        ExpectShown(row.message);
    }
    // The save that broke off had an existing file as its target, and its old bytes must all be
    // there.
    EXPECT_EQ(ReadFile(existing), kExampleBytes);
    // The complete list of entries also shows that no partial or temporary file is left in the
    // folder.
    EXPECT_EQ(FolderEntries(dir_.path()), (std::vector<std::string>{"folder.orvd", "setting.orvd"}));
}

// New does not empty the list: it calls DeleteContents while the flag is still set, then drops the
// path name and clears the flag. The count, slots and header stay.
TEST_F(Document, NewKeepsTheListAndForgetsThePath)
{
    doc_.SetPathName(dir_ / "some.orvd", false);
    doc_.SetModifiedFlag(true);
    EXPECT_TRUE(doc_.OnNewDocument());
    EXPECT_EQ(doc_.calls, std::vector<std::string>{"DeleteContents(modified)"});
    EXPECT_EQ(doc_.GetPathName(), "");
    EXPECT_FALSE(doc_.IsModified());
    EXPECT_EQ(doc_.m_nFileCount, 7);
    EXPECT_EQ(doc_.m_strFile[9], "old9");
    EXPECT_EQ(doc_.m_strOutputFile, "old.h");
}

// The path is made absolute and tidied as text, so the folders need not exist: in
// "/data/./web//old/../list.orvd" the ".", the double slash and "old/.." disappear. The title is
// the last part of the result.
TEST_F(Document, PathNameIsMadeAbsoluteAndNamesTheTitle)
{
    // The current folder as the document names folders: '/' between them.
    const std::string here = std::filesystem::current_path().generic_string();
    struct Case {
        std::string path;
        std::string full;
        std::string title;
    };
    const Case table[] = {
        {"/data/web/setting.orvd", "/data/web/setting.orvd", "setting.orvd"},
        {"/data/./web//old/../list.orvd", "/data/web/list.orvd", "list.orvd"},
        {"list.orvd", here + "/list.orvd", "list.orvd"},
        {"./sub/list", here + "/sub/list", "list"},
    };
    // The callbacks outlive the loop: what they count lives beside them.
    std::vector<std::string> recent;
    int titleChanges = 0;
    doc_.OnPathNameSet([&](const std::string& path) { recent.push_back(path); });
    doc_.OnTitleChanged([&] { ++titleChanges; });
    for (const auto& row : table) {
        SCOPED_TRACE(row.path);
        // Both records are reset for each row, since the callbacks stay registered and keep adding
        // to them.
        recent.clear();
        titleChanges = 0;

        doc_.SetPathName(row.path);
        EXPECT_EQ(doc_.GetPathName(), row.full);
        EXPECT_EQ(doc_.GetTitle(), row.title);
        EXPECT_EQ(recent, std::vector<std::string>{row.full});
        EXPECT_EQ(titleChanges, 1);

        doc_.SetPathName(row.path, false);
        // The one entry is from the call above; the call with false sets the name without
        // reporting it.
        EXPECT_EQ(recent.size(), 1u) << "no recent-file entry without addToMru";
    }
    // A title can be set on its own, independently of the path name.
    doc_.SetTitle("setting.orvd");
    EXPECT_EQ(doc_.GetTitle(), "setting.orvd");
}

}  // namespace
