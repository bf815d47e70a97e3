/*
 * Checks that string and integer entries are written to an INI file under the user's config folder
 * and come back unchanged. The fixture points XDG_CONFIG_HOME at a fresh temporary folder before
 * it builds the Profile, so a test starts with nothing stored and stays out of the real config.
 * Most tests write through the Profile and read back through it, while others look at the file or
 * its folder on disk. The variable is consulted again on later calls, so one Profile object can be
 * moved to another folder.
 */
#include "platform/profile.h"
#include "scoped_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// Used as a folder name as it stands; the non-ASCII text and the space check that path bytes pass
// through unchanged.
const char kKey[] = "アプリケーション ウィザードで生成されたローカル アプリケーション";

class ProfileTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so nothing is written without a
    // valid temporary folder.
    void SetUp() override { ASSERT_TRUE(config_.isValid()); }

    std::string Folder() const { return QFile::encodeName(config_.path()).toStdString() + "/" + kKey; }

    // Declared first because configHome_ reads its path while the members are being constructed in
    // order.
    QTemporaryDir config_;
    testfiles::ScopedEnv configHome_{"XDG_CONFIG_HOME", QFile::encodeName(config_.path()).toStdString()};
    platform::Profile profile_{kKey, "Orvane"};
};

TEST_F(ProfileTest, LivesUnderTheConfigFolderInAFolderNamedForTheKey)
{
    EXPECT_EQ(profile_.FileName(), Folder() + "/Orvane.ini");
    ASSERT_TRUE(profile_.WriteString("Recent File List", "File1", "/w/a.orvd"));
    ASSERT_TRUE(profile_.WriteInt("Settings", "PreviewPages", 3));
    ASSERT_TRUE(QFileInfo::exists(QFile::decodeName(QByteArray::fromStdString(Folder() + "/Orvane.ini"))));

    std::ifstream in(Folder() + "/Orvane.ini");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("File1=/w/a.orvd"), std::string::npos) << text;
    EXPECT_NE(text.find("PreviewPages=3"), std::string::npos) << text;
}

TEST_F(ProfileTest, FollowsAChangedConfigFolder)
{
    ASSERT_TRUE(profile_.WriteString("S", "E", "first"));
    QTemporaryDir other;
    configHome_.Set(QFile::encodeName(other.path()).toStdString());
    // The default comes back because the new folder holds no file yet; a value cached from the
    // first write would show up here.
    EXPECT_EQ(profile_.GetString("S", "E", "none"), "none");
    ASSERT_TRUE(profile_.WriteString("S", "E", "second"));
    configHome_.Set(QFile::encodeName(config_.path()).toStdString());
    EXPECT_EQ(profile_.GetString("S", "E", "none"), "first");
}

TEST_F(ProfileTest, ValuesComeBackByteForByte)
{
    // Covers multibyte text, bytes that are not UTF-8, a leading '@' and the punctuation of INI
    // syntax. All go to the same entry, so each pass also checks that a write replaces the
    // previous value.
    const std::string values[] = {"/w/日本語/a.orvd", "/w/\xff\xfe-not-utf8.orvd", "@at start", "a;b,c=d \"q\""};
    for (const auto& v : values) {
        ASSERT_TRUE(profile_.WriteString("Recent File List", "File1", v));
        EXPECT_EQ(profile_.GetString("Recent File List", "File1", ""), v);
    }
}

TEST_F(ProfileTest, MissingOrUnreadableValuesGiveTheDefault)
{
    EXPECT_EQ(profile_.GetInt("Settings", "PreviewPages", 0), 0);
    EXPECT_EQ(profile_.GetString("Recent File List", "File1", "none"), "none");
    ASSERT_TRUE(profile_.WriteString("Settings", "PreviewPages", "many"));
    // The entry exists but is no number. A default of 7 tells the fallback apart from a failed
    // conversion that yields 0.
    EXPECT_EQ(profile_.GetInt("Settings", "PreviewPages", 7), 7);
}

TEST_F(ProfileTest, RemoveSectionDropsAllItsEntries)
{
    ASSERT_TRUE(profile_.WriteString("Recent File List", "File1", "a"));
    ASSERT_TRUE(profile_.WriteString("Recent File List", "File2", "b"));
    ASSERT_TRUE(profile_.WriteInt("Settings", "PreviewPages", 2));
    ASSERT_TRUE(profile_.RemoveSection("Recent File List"));
    EXPECT_EQ(profile_.GetString("Recent File List", "File1", "-"), "-");
    EXPECT_EQ(profile_.GetString("Recent File List", "File2", "-"), "-");
    EXPECT_EQ(profile_.GetInt("Settings", "PreviewPages", 0), 2);
}

TEST_F(ProfileTest, RemoveDeletesTheFileThenTheEmptyFolder)
{
    ASSERT_TRUE(profile_.WriteString("Recent File List", "File1", "a"));
    profile_.Remove();
    EXPECT_FALSE(QFileInfo::exists(QFile::decodeName(QByteArray::fromStdString(Folder()))));
    EXPECT_EQ(profile_.GetString("Recent File List", "File1", "-"), "-");
    // Nothing left to remove is no error.
    profile_.Remove();
}

TEST_F(ProfileTest, RemoveKeepsAFolderThatHoldsAnotherProgramsProfile)
{
    // Same key, so both profiles share one folder; the second argument names the file, which keeps
    // them apart.
    platform::Profile other(kKey, "Other");
    ASSERT_TRUE(other.WriteString("S", "E", "kept"));
    ASSERT_TRUE(profile_.WriteString("Recent File List", "File1", "a"));
    profile_.Remove();
    EXPECT_FALSE(QFileInfo::exists(QFile::decodeName(QByteArray::fromStdString(profile_.FileName()))));
    EXPECT_EQ(other.GetString("S", "E", "-"), "kept");
}

TEST_F(ProfileTest, UnwritableProfileFailsQuietly)
{
    // A file where the key's folder should be: nothing can be written below it.
    std::ofstream(Folder()) << "in the way";
    // The temporary stream closes at the end of its statement, so the blocking file is on disk
    // before this write.
    EXPECT_FALSE(profile_.WriteString("Recent File List", "File1", "a"));
    EXPECT_EQ(profile_.GetString("Recent File List", "File1", "-"), "-");
}

}  // namespace
