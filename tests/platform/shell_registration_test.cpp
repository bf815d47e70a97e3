/*
 * Checks the files that tie a document type to its program on the desktop: a desktop entry, a MIME
 * package and icons, all below XDG_DATA_HOME. The fixture points the data folders at temporary
 * ones and passes callbacks that record which folder's database would be updated. Registering
 * writes what differs from the files already there, and unregistering takes back this executable's
 * files where they are still as registration writes them. Tests compare file contents, inodes and
 * the recorded updates. The functions that build the entry and package texts are also called
 * directly, for quoting and for the copies kept in the source tree.
 */
#include "platform/shell_registration.h"
#include "scoped_env.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>

namespace {

using platform::ShellFileType;
using testfiles::Exists;
using testfiles::ReadFile;

// The type used throughout this file. The executable is the parameter because it decides the Exec
// line and whose registration an entry is; tests that need icons add them to the result.
ShellFileType OrvaneType(std::string executable)
{
    // Designated initializers have to follow the order in which ShellFileType declares its
    // members.
    return {.fileName = "orvane",
            .mimeType = "application/x-orvane",
            .typeName = "Orvane.Document",
            .extension = ".orvd",
            .appName = "Orvane",
            .executable = std::move(executable),
            .icon = "orvane",
            .icons = {},
            .typeId = "Orvane.Document"};
}

class ShellRegistration : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home_.isValid() && system_.isValid()); }

    std::string Home() const { return home_.path().toStdString(); }
    std::string Desktop() const { return Home() + "/applications/orvane.desktop"; }
    std::string Mime() const { return Home() + "/mime/packages/orvane.xml"; }

    // Records the database updates: the MIME database's folder, and the
    // desktop database's.
    platform::DatabaseUpdates Updates()
    {
        // Both callbacks capture the fixture, so they must not be called after the test object is
        // gone.
        return {[this](const std::string& folder) { refreshed_.push_back(folder); },
                [this](const std::string& folder) { desktopRefreshed_.push_back(folder); }};
    }
    void Register(const ShellFileType& type) { platform::RegisterShellFileTypes(type, Updates()); }
    void Unregister(const ShellFileType& type) { platform::UnregisterShellFileTypes(type, Updates()); }

    void WriteGlobs(const QTemporaryDir& dir, const std::string& lines)
    {
        // An ofstream creates no folders, so the mime folder has to exist before globs2 is opened.
        QDir().mkpath(dir.path() + "/mime");
        std::ofstream(dir.path().toStdString() + "/mime/globs2") << lines;
    }

    QTemporaryDir home_;
    QTemporaryDir system_;
    testfiles::ScopedEnv dataHome_{"XDG_DATA_HOME", QFile::encodeName(home_.path()).toStdString()};
    // The system folders are replaced too, so that a type installed on the machine running the
    // tests cannot claim .orvd and change the outcome.
    testfiles::ScopedEnv dataDirs_{"XDG_DATA_DIRS", QFile::encodeName(system_.path()).toStdString()};
    // One element per update, in call order. Tests clear the lists when they want to count only
    // what a later call causes.
    std::vector<std::string> refreshed_;
    std::vector<std::string> desktopRefreshed_;
};

TEST_F(ShellRegistration, WritesTheDesktopEntryAndMimePackage)
{
    Register(OrvaneType("/opt/orvane/orvane"));

    // Compared as a whole, so the order of the keys counts too. The %f stands for the file to
    // open, and the MIME type ends in a semicolon because the key holds a list.
    EXPECT_EQ(ReadFile(Desktop()),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=Orvane\n"
              "Exec=/opt/orvane/orvane %f\n"
              "Icon=orvane\n"
              "MimeType=application/x-orvane;\n"
              "Terminal=false\n"
              "Categories=Development;\n");
    EXPECT_EQ(ReadFile(Mime()),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
              "  <mime-type type=\"application/x-orvane\">\n"
              "    <comment>Orvane.Document</comment>\n"
              "    <glob pattern=\"*.orvd\"/>\n"
              "  </mime-type>\n"
              "</mime-info>\n");
    // The update names the mime folder itself, not the packages folder below it that received the
    // file.
    EXPECT_EQ(refreshed_, std::vector<std::string>{Home() + "/mime"});
    EXPECT_EQ(desktopRefreshed_, std::vector<std::string>{Home() + "/applications"});
}

TEST_F(ShellRegistration, EqualFilesAreNotRewritten)
{
    Register(OrvaneType("/opt/orvane/orvane"));
    struct stat before {};
    ASSERT_EQ(::stat(Mime().c_str(), &before), 0);
    const ino_t desktopInode = [&] {
        struct stat st {};
        ::stat(Desktop().c_str(), &st);
        return st.st_ino;
    }();

    Register(OrvaneType("/opt/orvane/orvane"));

    struct stat after {};
    ASSERT_EQ(::stat(Mime().c_str(), &after), 0);
    // A rewrite goes through a new file, so the same inode means untouched.
    EXPECT_EQ(after.st_ino, before.st_ino);
    struct stat desktop {};
    ::stat(Desktop().c_str(), &desktop);
    EXPECT_EQ(desktop.st_ino, desktopInode);
    // The one update is from the first Register; a call that writes nothing reports nothing.
    EXPECT_EQ(refreshed_.size(), 1u);
}

TEST_F(ShellRegistration, AMovedExecutableRewritesTheDesktopEntryOnly)
{
    Register(OrvaneType("/opt/orvane/orvane"));
    Register(OrvaneType("/home/u/bin/orvane"));
    EXPECT_NE(ReadFile(Desktop()).find("Exec=/home/u/bin/orvane %f\n"), std::string::npos);
    // The executable's path appears in the desktop entry but not in the MIME package, so the
    // second call updates just the desktop database.
    EXPECT_EQ(refreshed_.size(), 1u);
    EXPECT_EQ(desktopRefreshed_.size(), 2u);
}

TEST_F(ShellRegistration, AChangedPackageIsRewritten)
{
    Register(OrvaneType("/opt/orvane/orvane"));
    // Opening the stream truncates the package, so its whole content is now "edited". Register has
    // to compare contents; finding the file present is not enough.
    std::ofstream(Mime()) << "edited";
    Register(OrvaneType("/opt/orvane/orvane"));
    EXPECT_NE(ReadFile(Mime()).find("*.orvd"), std::string::npos);
    EXPECT_EQ(refreshed_.size(), 2u);
}

TEST_F(ShellRegistration, InstallsTheIconsWhenTheyDifferAndRemovesNothing)
{
    ShellFileType type = OrvaneType("/opt/orvane/orvane");
    // Each icon is a path below icons/hicolor and the bytes to put there. Plain text will do, as
    // the content is copied and compared as it is.
    type.icons = {{"48x48/apps/orvane.png", "app 48"}, {"16x16/mimetypes/application-x-orvane.png", "doc 16"}};
    const std::string hicolor = Home() + "/icons/hicolor/";
    // Another program's icon beside ours, and a stale copy of ours.
    QDir().mkpath(QString::fromStdString(hicolor + "48x48/apps"));
    std::ofstream(hicolor + "48x48/apps/other.png") << "other";
    std::ofstream(hicolor + "48x48/apps/orvane.png") << "old";

    Register(type);
    EXPECT_EQ(ReadFile(hicolor + "48x48/apps/orvane.png"), "app 48");
    EXPECT_EQ(ReadFile(hicolor + "16x16/mimetypes/application-x-orvane.png"), "doc 16");
    EXPECT_EQ(ReadFile(hicolor + "48x48/apps/other.png"), "other");

    struct stat before {};
    ASSERT_EQ(::stat((hicolor + "48x48/apps/orvane.png").c_str(), &before), 0);
    Register(type);
    struct stat after {};
    ASSERT_EQ(::stat((hicolor + "48x48/apps/orvane.png").c_str(), &after), 0);
    // The icon already equals the built-in bytes, so the second Register leaves the file alone.
    EXPECT_EQ(after.st_ino, before.st_ino);

    // Icons no longer built in stay where they are.
    type.icons.pop_back();
    Register(type);
    EXPECT_TRUE(Exists(hicolor + "16x16/mimetypes/application-x-orvane.png"));
}

TEST_F(ShellRegistration, LeavesAnExtensionThatAnotherProgramOwns)
{
    // Another type claims *.orvd in a system folder. The comment line and the *.txt line are there
    // to be passed over.
    WriteGlobs(system_, "# generated\n50:application/x-other:*.orvd\n50:text/plain:*.txt\n");
    Register(OrvaneType("/opt/orvane/orvane"));
    EXPECT_FALSE(Exists(Mime()));
    // Only the claim on the extension is held back; the program still gets its launcher entry.
    EXPECT_TRUE(Exists(Desktop()));
    EXPECT_TRUE(refreshed_.empty());
}

TEST_F(ShellRegistration, GlobsAreComparedWithoutCaseAndInTheUsersFolderToo)
{
    // The pattern differs in case and is followed by a flag field, which must not be read as part
    // of the pattern.
    WriteGlobs(home_, "50:application/x-other:*.ORVD:cs\n");
    Register(OrvaneType("/opt/orvane/orvane"));
    EXPECT_FALSE(Exists(Mime()));
}

TEST_F(ShellRegistration, OurOwnGlobIsNoOwnerToFear)
{
    // A database built after an earlier registration holds this line. Taken for another owner, it
    // would keep the package from being written again.
    WriteGlobs(home_, "50:application/x-orvane:*.orvd\n");
    Register(OrvaneType("/opt/orvane/orvane"));
    EXPECT_TRUE(Exists(Mime()));
}

TEST_F(ShellRegistration, AnUnwritableDataFolderIsSkippedSilently)
{
    // A file where the folders should be.
    std::ofstream(Home() + "/applications") << "in the way";
    std::ofstream(Home() + "/mime") << "in the way";
    Register(OrvaneType("/opt/orvane/orvane"));
    // No update is reported because no package could be written, and the failure does not reach
    // the caller.
    EXPECT_TRUE(refreshed_.empty());
}

// What each copy's registration installs: its entry, two icons, the package.
ShellFileType WithIcons(ShellFileType type)
{
    type.icons = {{"48x48/apps/orvane.png", "app 48"}, {"16x16/mimetypes/application-x-orvane.png", "doc 16"}};
    return type;
}

TEST_F(ShellRegistration, UnregisterTakesBackThisCopysFilesAndWritesNothing)
{
    // The space makes registration quote the path in the Exec line, so Unregister has to see
    // through the quoting to recognise its own entry.
    const ShellFileType type = WithIcons(OrvaneType("/opt/my apps/orvane"));
    Register(type);
    // Another program's entry and icon beside ours.
    const std::string other = Home() + "/applications/other.desktop";
    // This entry runs the same executable but has another file name, so it is not ours to remove.
    std::ofstream(other) << "[Desktop Entry]\nExec=\"/opt/my apps/orvane\" %f\n";
    std::ofstream(Home() + "/icons/hicolor/48x48/apps/other.png") << "other";
    // Cleared so that the checks below see the updates of Unregister alone.
    refreshed_.clear();
    desktopRefreshed_.clear();

    Unregister(type);
    EXPECT_FALSE(Exists(Desktop()));
    EXPECT_FALSE(Exists(Mime()));
    for (const auto& icon : type.icons)
        EXPECT_FALSE(Exists(Home() + "/icons/hicolor/" + icon.path)) << icon.path;
    EXPECT_EQ(ReadFile(other), "[Desktop Entry]\nExec=\"/opt/my apps/orvane\" %f\n");
    EXPECT_EQ(ReadFile(Home() + "/icons/hicolor/48x48/apps/other.png"), "other");
    // Removing files changes the databases as well, so each is updated once, as after writing.
    EXPECT_EQ(refreshed_, std::vector<std::string>{Home() + "/mime"});
    EXPECT_EQ(desktopRefreshed_, std::vector<std::string>{Home() + "/applications"});

    // With nothing left, or no data folder at all, nothing is written back.
    Unregister(type);
    // With the whole data folder gone, Unregister must not create it again on its way to finding
    // nothing.
    QDir(home_.path()).removeRecursively();
    Unregister(type);
    EXPECT_FALSE(QFileInfo::exists(home_.path()));
    EXPECT_EQ(refreshed_.size(), 1u);
    EXPECT_EQ(desktopRefreshed_.size(), 1u);
}

// The entry names another executable (another copy of the program took it
// over, or another program uses the name): the icons and the package serve
// that entry, so all stays.
TEST_F(ShellRegistration, UnregisterLeavesAnotherCopysRegistration)
{
    // A different path, a path that merely begins with ours, and a command that takes ours as its
    // argument. A search for our path within the Exec line would wrongly match the last two.
    for (const char* otherExec : {"/srv/orvane", "/opt/orvane/orvane2", "/usr/bin/env /opt/orvane/orvane"}) {
        SCOPED_TRACE(otherExec);
        Register(WithIcons(OrvaneType(otherExec)));
        const std::string entry = ReadFile(Desktop());
        Unregister(WithIcons(OrvaneType("/opt/orvane/orvane")));
        EXPECT_EQ(ReadFile(Desktop()), entry);
        EXPECT_TRUE(Exists(Mime()));
        EXPECT_TRUE(Exists(Home() + "/icons/hicolor/48x48/apps/orvane.png"));
    }
    // The MIME package is the same for all three executables, so only the first Register wrote it,
    // and no Unregister touched it.
    EXPECT_EQ(refreshed_.size(), 1u);
}

// Files of the same names that registration did not write as they are now
// (another program's, or another version's) stay; the entry of this copy
// goes whatever else it holds.
TEST_F(ShellRegistration, UnregisterRemovesOnlyFilesItWouldHaveWritten)
{
    const ShellFileType type = WithIcons(OrvaneType("/opt/orvane/orvane"));
    Register(type);
    // The name differs and %f is missing, but the executable is still ours, and that alone decides
    // about the entry.
    std::ofstream(Desktop()) << "[Desktop Entry]\nName=Orvane (old)\nExec=/opt/orvane/orvane\n";
    std::ofstream(Mime()) << "<mime-info/>";
    std::ofstream(Home() + "/icons/hicolor/48x48/apps/orvane.png") << "edited";
    refreshed_.clear();

    Unregister(type);
    EXPECT_FALSE(Exists(Desktop()));
    EXPECT_EQ(ReadFile(Mime()), "<mime-info/>");
    EXPECT_EQ(ReadFile(Home() + "/icons/hicolor/48x48/apps/orvane.png"), "edited");
    // Each file is judged by itself: this icon still has the bytes registration wrote, so it goes
    // although the other icon stays.
    EXPECT_FALSE(Exists(Home() + "/icons/hicolor/16x16/mimetypes/application-x-orvane.png"));
    // The edited package stayed in place, so the MIME database has nothing to update.
    EXPECT_TRUE(refreshed_.empty());
}

struct ExecCase {
    // The path as the file system has it, before any quoting.
    std::string executable;
    // The value expected after "Exec=", up to the end of the line.
    std::string execLine;
};

class ExecQuoting : public ::testing::TestWithParam<ExecCase> {};

TEST_P(ExecQuoting, FollowsTheDesktopEntryRules)
{
    const std::string entry = platform::DesktopEntry(OrvaneType(GetParam().executable));
    // The line feeds on both sides make this match the whole line, so extra text after %f would
    // fail.
    EXPECT_NE(entry.find("\nExec=" + GetParam().execLine + "\n"), std::string::npos) << entry;
}

// Two layers of escaping apply. Inside quotes, '$', '"' and '\' get a backslash; then the entry's
// string rules double every backslash. So '$' ends up behind two backslashes, and a single
// backslash in the path becomes four. A '%' is doubled to keep it from starting a field code,
// which needs no quotes, and neither do non-ASCII letters.
INSTANTIATE_TEST_SUITE_P(
    Paths, ExecQuoting,
    ::testing::Values(ExecCase{"/usr/bin/orvane", "/usr/bin/orvane %f"},
                      ExecCase{"/home/u/my apps/orvane", "\"/home/u/my apps/orvane\" %f"},
                      ExecCase{"/home/u/$HOME/orvane", "\"/home/u/\\\\$HOME/orvane\" %f"},
                      ExecCase{"/home/u/100%/orvane", "/home/u/100%%/orvane %f"},
                      ExecCase{"/home/u/a\"b/orvane", "\"/home/u/a\\\\\"b/orvane\" %f"},
                      ExecCase{"/home/u/a\\b/orvane", "\"/home/u/a\\\\\\\\b/orvane\" %f"},
                      ExecCase{"/home/u/日本語/orvane", "/home/u/日本語/orvane %f"}));

TEST(DesktopEntry, NotUtf8ExecutableGivesNoEntry)
{
    // The byte 0xff cannot occur in UTF-8, which desktop entries are written in, so the path
    // cannot be spelled and the empty text stands for no entry.
    EXPECT_EQ(platform::DesktopEntry(OrvaneType("/home/u/\xff/orvane")), "");
}

// The installed files: the same MIME type, and a launcher that runs the
// command found on PATH and opens no files.
TEST(DesktopEntry, InstalledCopiesMatchTheGeneratedFiles)
{
    const std::string res = ORVANE_SOURCE_DIR "/res/desktop/";
    ShellFileType launcher = OrvaneType("orvane");
    // Without a MIME type the entry loses both its MimeType line and the %f, leaving
    // "Exec=orvane".
    launcher.mimeType.clear();
    EXPECT_EQ(ReadFile(res + "orvane.desktop"),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=Orvane\n"
              "Exec=orvane\n"
              "Icon=orvane\n"
              "Terminal=false\n"
              "Categories=Development;\n");
    // The text above pins the kept file, and this ties it to the generator, so a change to just
    // one of them fails here.
    EXPECT_EQ(ReadFile(res + "orvane.desktop"), platform::DesktopEntry(launcher));
    // The package text does not depend on the executable, so the bare name will do.
    EXPECT_EQ(ReadFile(res + "orvane.xml"), platform::MimePackageXml(OrvaneType("orvane")));
}

}  // namespace
