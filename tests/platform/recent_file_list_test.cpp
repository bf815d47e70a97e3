/*
 * Covers the recent file list: shortening paths to a byte limit, the order of entries, their menu
 * texts and their round trip through a profile. Add puts a full path at index 0 and pushes the
 * others down, Remove closes the gap, and GetMenuText turns an index and the current folder into a
 * numbered label. WriteList and ReadList exchange the entries with a profile under names made from
 * the "File%d" pattern, which count from 1 while indexes count from 0. Only the tests that store
 * the list need a temporary config folder.
 */
#include "platform/profile.h"
#include "platform/recent_file_list.h"
#include "scoped_env.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::AbbreviateName;
using platform::CRecentFileList;

struct AbbreviateCase {
    std::string path;
    std::string shown;
};

class AbbreviateTable : public ::testing::TestWithParam<AbbreviateCase> {};

TEST_P(AbbreviateTable, ShortensToThirtyBytes)
{
    // The limit gives way when the file name alone is longer than 30 bytes: the name is then
    // returned whole, without its folders.
    EXPECT_EQ(AbbreviateName(GetParam().path, 30), GetParam().shown);
}

// The first folder, "/..." and as many trailing folders as fit are kept. For
// web/deep/setting.orvd, "/home" (5) + "/..." (4) + "/deep" (5) + "/setting.orvd" (13) is 27
// bytes; "/web" would make 31, so it goes. "/deeper-folder" brings its path to exactly 30 and
// stays, while "/deepest-folder-1" would give 33 and is dropped.
INSTANTIATE_TEST_SUITE_P(
    Paths, AbbreviateTable,
    ::testing::Values(
        AbbreviateCase{"/home/u/web/setting.orvd", "/home/u/web/setting.orvd"},
        // Exactly 30 bytes stays whole.
        AbbreviateCase{"/home/user/projects/a123456789", "/home/user/projects/a123456789"},
        AbbreviateCase{"/home/user/projects/web/deep/setting.orvd", "/home/.../deep/setting.orvd"},
        AbbreviateCase{"/home/user/projects/web/deeper-folder/x.orvd", "/home/.../deeper-folder/x.orvd"},
        AbbreviateCase{"/home/user/projects/web/deepest-folder-1/x.orvd", "/home/.../x.orvd"},
        // A single long folder under the root gives way as a whole.
        AbbreviateCase{"/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa/f.orvd", "/.../f.orvd"},
        // "/home" + "/..." + "/" + a 22-byte name would take 32 bytes.
        AbbreviateCase{"/home/user/projects/abcdefghijklmnopq.orvd", "abcdefghijklmnopq.orvd"},
        AbbreviateCase{"/home/u/a-file-name-longer-than-thirty-bytes.orvd", "a-file-name-longer-than-thirty-bytes.orvd"},
        AbbreviateCase{"no-folder-at-all-and-longer-than-thirty.orvd", "no-folder-at-all-and-longer-than-thirty.orvd"},
        // Bytes are counted, and cuts fall only at '/', never inside a character.
        AbbreviateCase{"/ホーム/ユーザー/プロジェクト/setting.orvd", "/ホーム/.../setting.orvd"}));

TEST(RecentFileList, ElevenOpenedKeepsLastTenNewestFirstWithMnemonics)
{
    CRecentFileList list("Recent File List", "File%d", 10);
    for (int i = 1; i <= 11; ++i)
        list.Add("/w/f" + std::to_string(i) + ".orvd");

    ASSERT_EQ(list.GetSize(), 10);
    // The newest, f11, is at index 0 and f2 at index 9; f1 was pushed off the end by the eleventh
    // Add.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(list[i], "/w/f" + std::to_string(11 - i) + ".orvd");
    EXPECT_EQ(list.GetMenuText(0, "/w/"), "&1 f11.orvd");
    EXPECT_EQ(list.GetMenuText(8, "/w/"), "&9 f3.orvd");
    // The tenth label puts the mnemonic on the 0, since the first entry already uses 1.
    EXPECT_EQ(list.GetMenuText(9, "/w/"), "1&0 f2.orvd");
}

TEST(RecentFileList, AddMovesAnExistingEntryToTheTop)
{
    CRecentFileList list("Recent File List", "File%d", 10);
    list.Add("/w/a.orvd");
    list.Add("/w/b.orvd");
    list.Add("/w/c.orvd");
    list.Add("/w/a.orvd");
    EXPECT_EQ(list[0], "/w/a.orvd");
    EXPECT_EQ(list[1], "/w/c.orvd");
    EXPECT_EQ(list[2], "/w/b.orvd");
    // An index within the capacity but past the used entries reads as empty. Had the old a.orvd
    // stayed behind, it would be here.
    EXPECT_EQ(list[3], "");
    // Names differing only in case are different files here.
    list.Add("/w/A.orvd");
    EXPECT_EQ(list[0], "/w/A.orvd");
    EXPECT_EQ(list[1], "/w/a.orvd");
}

TEST(RecentFileList, AddStoresTheFullPath)
{
    CRecentFileList list("Recent File List", "File%d", 10);
    list.Add("/w/sub/../a.orvd");
    EXPECT_EQ(list[0], "/w/a.orvd");
    list.Add("");
    // If the empty name had been added, a.orvd would have moved down to index 1.
    EXPECT_EQ(list[1], "");
}

TEST(RecentFileList, RemoveClosesTheGap)
{
    CRecentFileList list("Recent File List", "File%d", 10);
    list.Add("/w/a.orvd");
    list.Add("/w/b.orvd");
    list.Add("/w/c.orvd");
    list.Remove(1);
    EXPECT_EQ(list[0], "/w/c.orvd");
    EXPECT_EQ(list[1], "/w/a.orvd");
    EXPECT_EQ(list[2], "");
    // Indexes just outside both ends of the ten slots are ignored and leave the list as it was.
    list.Remove(-1);
    list.Remove(10);
    EXPECT_EQ(list[1], "/w/a.orvd");
}

TEST(RecentFileList, MenuShowsTitleInCurrentFolderElseShortenedPathWithAmpersandsDoubled)
{
    CRecentFileList list("Recent File List", "File%d", 10);
    list.Add("/home/user/projects/web/deep/R&D.orvd");
    list.Add("/home/user/Tom&Jerry.orvd");
    // The second Add is at index 0. Its file lies directly in the given folder, so the title alone
    // is shown.
    EXPECT_EQ(list.GetMenuText(0, "/home/user/"), "&1 Tom&&Jerry.orvd");
    // A parent further up does not count as the file's folder, so the path is shown; at 25 bytes
    // it needs no shortening.
    EXPECT_EQ(list.GetMenuText(0, "/home/"), "&1 /home/user/Tom&&Jerry.orvd");
    // Before the ampersand is doubled this is 27 bytes; keeping "/projects" as well would make 36.
    EXPECT_EQ(list.GetMenuText(1, "/home/user/"), "&2 /home/.../web/deep/R&&D.orvd");
    EXPECT_EQ(list.GetMenuText(1, "/home/user/projects/web/deep/"), "&2 R&&D.orvd");
    EXPECT_EQ(list.GetMenuText(2, "/home/user/"), "");
}

class RecentFileListProfile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(config_.isValid()); }

    // Comes before configHome_, which takes its path during construction.
    QTemporaryDir config_;
    testfiles::ScopedEnv configHome_{"XDG_CONFIG_HOME", QFile::encodeName(config_.path()).toStdString()};
    platform::Profile profile_{"Key", "App"};
};

TEST_F(RecentFileListProfile, WritesAndReadsBackTheUsedEntries)
{
    CRecentFileList list("Recent File List", "File%d", 10);
    list.Add("/w/a.orvd");
    list.Add("/w/b & c.orvd");
    list.WriteList(profile_);
    EXPECT_EQ(profile_.GetString("Recent File List", "File1", "-"), "/w/b & c.orvd");
    EXPECT_EQ(profile_.GetString("Recent File List", "File2", "-"), "/w/a.orvd");
    // Unused slots are not written, not even as empty values, so the default comes back.
    EXPECT_EQ(profile_.GetString("Recent File List", "File3", "-"), "-");

    // A second list makes sure the entries come from the profile and not from memory.
    CRecentFileList read("Recent File List", "File%d", 10);
    read.ReadList(profile_);
    EXPECT_EQ(read[0], "/w/b & c.orvd");
    EXPECT_EQ(read[1], "/w/a.orvd");
    EXPECT_EQ(read[2], "");
}

TEST_F(RecentFileListProfile, WritingDropsRemovedEntriesFromTheProfile)
{
    CRecentFileList list("Recent File List", "File%d", 10);
    list.Add("/w/a.orvd");
    list.Add("/w/b.orvd");
    list.WriteList(profile_);
    list.Remove(0);
    list.WriteList(profile_);
    EXPECT_EQ(profile_.GetString("Recent File List", "File1", "-"), "/w/a.orvd");
    // The first WriteList stored a.orvd as File2. The second has to delete that entry, or the
    // shorter list would come back with a.orvd twice.
    EXPECT_EQ(profile_.GetString("Recent File List", "File2", "-"), "-");
}

TEST_F(RecentFileListProfile, ReadingClosesGapsLeftInTheProfile)
{
    // Written past the list's own WriteList, to leave File1, File3 and File4 missing.
    profile_.WriteString("Recent File List", "File2", "/w/two.orvd");
    profile_.WriteString("Recent File List", "File5", "/w/five.orvd");
    CRecentFileList list("Recent File List", "File%d", 10);
    list.ReadList(profile_);
    EXPECT_EQ(list[0], "/w/two.orvd");
    EXPECT_EQ(list[1], "/w/five.orvd");
    // The label number follows the position in the list, so the value read from File5 becomes
    // entry 2.
    EXPECT_EQ(list.GetMenuText(1, "/w/"), "&2 five.orvd");
}

}  // namespace
