/*
 * Runs the application object from its start through the command line, menus and drops to its
 * exit, and checks what is left: document, window, recent file list, dialogs and the profile on
 * disk. The command-line tests call Start and then Process; the menu, dialog and drop tests begin
 * with StartWithNew instead. The recent file list ties them together: an opened file goes on top,
 * an entry that could not be opened is taken out, and ExitInstance writes the list to the profile.
 * Whatever a test wants read from the profile must be stored there before Start.
 */
#include "app_harness.h"
#include "platform/qt/qt_windows.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

using harness::AppTest;
using harness::kSettingsList;
using platform::CCommandLineInfo;
using testfiles::Exists;
using testfiles::ReadFile;

using Application = AppTest;

// The path on disk of the profile that platform::Profile(harness::kKey, "Orvane") writes, built
// from the environment so that tests can check the file itself.
std::string ProfileFile()
{
    return QFile::encodeName(qEnvironmentVariable("XDG_CONFIG_HOME")).toStdString() + "/" + harness::kKey
        + "/Orvane.ini";
}

// Parses the arguments and carries them out in one step. The result is true when the program
// should go on running and false when it should end, as after a missing file, printing or
// unregistering. Start must have been called before.
bool Process(harness::TestApp& app, std::vector<std::string> args)
{
    app.SetCommandLine(std::move(args));
    CCommandLineInfo info;
    app.ParseCommandLine(info);
    return app.ProcessShellCommand(info);
}

TEST_F(Application, NoArgumentsStartsWithNewAndAWindow)
{
    Put("setting.orvd", kSettingsList);
    app_.Start();
    EXPECT_TRUE(Process(app_, {}));
    EXPECT_NE(app_.m_pMainWnd, nullptr);
    EXPECT_EQ(app_.Doc()->GetPathName(), "");
    EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(Application, DdeStartsAsWithoutArguments)
{
    Put("setting.orvd", kSettingsList);
    app_.Start();
    EXPECT_TRUE(Process(app_, {"/dde"}));
    EXPECT_NE(app_.m_pMainWnd, nullptr);
    EXPECT_TRUE(platform::QtWindow(*app_.Frame())->isVisible());
}

TEST_F(Application, AFileNameOpensItAndTopsTheRecentFileList)
{
    Put("setting.orvd", kSettingsList);
    const std::string other = Put("other.orvd", {"a.js"});
    app_.Start();
    // The switch after the file name must neither hide the window nor keep the file from being
    // opened.
    EXPECT_TRUE(Process(app_, {other, "-Embedding"}));
    EXPECT_EQ(app_.Doc()->GetPathName(), other);
    // The title stays "setting.orvd" although the path is that of other.orvd: opening a file does
    // not change it.
    EXPECT_EQ(app_.Doc()->GetTitle(), "setting.orvd");
    EXPECT_EQ(app_.Recent(0), other);
}

TEST_F(Application, AMissingFileEndsTheProgramWithoutAWindow)
{
    app_.Start();
    // The message box about the missing file needs an answer in the queue; without one the fake
    // dialogs fail the test.
    dialogs_.answers = {platform::Answer::Ok};
    EXPECT_FALSE(Process(app_, {Base() + "missing.orvd"}));
    EXPECT_EQ(dialogs_.texts(), std::vector<std::string>{Base() + "missing.orvd が見つかりませんでした。"});
    EXPECT_EQ(app_.m_pMainWnd, nullptr);
}

TEST_F(Application, PrintOpensHiddenPrintsNothingAndEndsWithTheFileOnTop)
{
    Put("setting.orvd", kSettingsList);
    const std::string other = Put("other.orvd", {"a.js"});
    // With /pt the file name is followed by printer, driver and port, which must not be taken for
    // the document.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"/p", other}, std::vector<std::string>{"/pt", other, "prn", "drv", "port"}}) {
        // Each command line gets an application of its own, as it would in separate runs, and its
        // ExitInstance stores the list that is read back below.
        harness::TestApp app;
        app.baseDir = Base();
        app.Start();
        EXPECT_FALSE(Process(app, args));
        ASSERT_NE(app.Frame(), nullptr);
        EXPECT_FALSE(platform::QtWindow(*app.Frame())->isVisible());
        EXPECT_EQ(app.Recent(0), other);
        app.ExitInstance();
    }
    // A list object of its own reads the profile, so this checks what was stored and not what an
    // application still held in memory.
    platform::CRecentFileList next("Recent File List", "File%d", 10);
    next.ReadList(platform::Profile(harness::kKey, "Orvane"));
    EXPECT_EQ(next[0], other);
}

TEST_F(Application, RegisterDoesNothingMoreAndKeepsTheProfileUnwritten)
{
    app_.Start();
    // The entry gives ExitInstance something to write, so the absent file at the end shows that a
    // /Register run leaves the profile alone.
    app_.AddToRecentFileList("/w/a.orvd");
    EXPECT_FALSE(Process(app_, {"/Register"}));
    EXPECT_EQ(app_.m_pMainWnd, nullptr);
    EXPECT_TRUE(dialogs_.messages.empty());
    app_.ExitInstance();
    EXPECT_FALSE(Exists(ProfileFile()));
}

TEST_F(Application, UnregisterRemovesTheProfileAndItsEmptyFolderAndSaysSo)
{
    // Written before Start, so that there is a file to remove and the application has loaded an
    // entry from it. File1 in the profile is entry 0 of the list.
    platform::Profile(harness::kKey, "Orvane").WriteString("Recent File List", "File1", "/w/a.orvd");
    ASSERT_TRUE(Exists(ProfileFile()));
    app_.Start();
    EXPECT_EQ(app_.Recent(0), "/w/a.orvd");
    dialogs_.answers = {platform::Answer::Ok};

    EXPECT_FALSE(Process(app_, {"-unregserver"}));
    // The application still ran with a loaded list, so exit is the moment at which the profile
    // could come back. The checks for the file and its folder therefore follow it.
    app_.ExitInstance();

    EXPECT_FALSE(Exists(ProfileFile()));
    EXPECT_FALSE(Exists(QFileInfo(QString::fromStdString(ProfileFile())).path().toStdString()));
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ(dialogs_.messages[0].text,
              "システム レジストリ エントリは削除されています。また、INI ファイルがある場合は、INI "
              "ファイルも削除されました。");
    EXPECT_EQ(dialogs_.messages[0].icon, platform::Icon::Exclamation);
    EXPECT_EQ(app_.m_pMainWnd, nullptr);
}

TEST_F(Application, UnregisterWithEmbeddingSaysNothing)
{
    app_.Start();
    EXPECT_FALSE(Process(app_, {"/Unregister", "/Embedding"}));
    EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(Application, ExitWritesTheRecentFileListAndPreviewPagesToTheProfile)
{
    // The value has to be in the profile before Start, which loads it into m_nNumPreviewPages;
    // exit then writes it back beside the list.
    platform::Profile(harness::kKey, "Orvane").WriteInt("Settings", "PreviewPages", 2);
    Put("setting.orvd", kSettingsList);
    const std::string other = Put("other.orvd", {"a.js"});
    app_.Start();
    EXPECT_EQ(app_.m_nNumPreviewPages, 2);
    ASSERT_TRUE(Process(app_, {other}));
    app_.ExitInstance();

    const std::string ini = ReadFile(ProfileFile());
    EXPECT_NE(ini.find("File1=" + other), std::string::npos) << ini;
    EXPECT_NE(ini.find("PreviewPages=2"), std::string::npos) << ini;
}

TEST_F(Application, PreviewPagesOfZeroIsNotWritten)
{
    app_.Start();
    // Gives exit a list to write, so that the search below looks through a profile with other
    // contents.
    app_.AddToRecentFileList("/w/a.orvd");
    app_.ExitInstance();
    EXPECT_EQ(ReadFile(ProfileFile()).find("PreviewPages"), std::string::npos);
}

TEST_F(Application, OpenShowsTheOpenDialogAndCancelDoesNothing)
{
    StartWithNew(&kSettingsList);
    // A nullopt is the user's cancel. An empty queue would fail the test instead.
    dialogs_.files = {std::nullopt};
    app_.Frame()->OnCommand(ID_FILE_OPEN);
    ASSERT_EQ(dialogs_.choosers.size(), 1u);
    const platform::FileChooserRequest& r = dialogs_.choosers[0];
    EXPECT_TRUE(r.open);
    EXPECT_EQ(r.title, "開く");
    EXPECT_EQ(r.initialName, "");
    EXPECT_TRUE(r.fileMustExist);
    EXPECT_TRUE(r.overwritePrompt);
    EXPECT_EQ(r.defaultExt, "orvd");
    ASSERT_EQ(r.filters.size(), 2u);
    EXPECT_EQ(r.filters[0].patterns, "*.orvd");
    EXPECT_EQ(r.filters[1].description, "すべてのファイル (*.*)");
    EXPECT_EQ(r.selectedFilter, 0);
    // The one update comes from StartWithNew; a cancelled dialog adds none, while the successful
    // open in the next test brings the count to 2.
    EXPECT_EQ(app_.updates, 1);
}

TEST_F(Application, OpenThroughTheDialog)
{
    StartWithNew(&kSettingsList);
    const std::string other = Put("other.orvd", {"a.js"});
    dialogs_.files = {other};
    app_.Frame()->OnCommand(ID_FILE_OPEN);
    EXPECT_EQ(app_.Doc()->GetPathName(), other);
    EXPECT_EQ(app_.updates, 2);
}

TEST_F(Application, ElevenOpenedFilesListTheLastTenNewestFirstInTheMenu)
{
    StartWithNew(&kSettingsList);
    const std::string cwd = QDir::currentPath().toStdString();
    // With this as the current directory the menu shows bare file names. The directory belongs to
    // the whole process, so it is put back once the menu texts are taken.
    ASSERT_TRUE(QDir::setCurrent(base_.path()));
    for (int i = 1; i <= 11; ++i)
        ASSERT_NE(app_.OpenDocumentFile(Put("f" + std::to_string(i) + ".orvd", {"a.js"})), nullptr);
    const std::vector<std::string> menu = app_.RecentMenu();
    QDir::setCurrent(QString::fromStdString(cwd));

    // Newest first: n = 1 gives "&1 f11.orvd" and n = 9 gives "&9 f3.orvd". The tenth entry has
    // its mnemonic on the 0 of "10", and f1.orvd has dropped out.
    std::vector<std::string> expected;
    for (int n = 1; n <= 9; ++n)
        expected.push_back("&" + std::to_string(n) + " f" + std::to_string(12 - n) + ".orvd");
    expected.push_back("1&0 f2.orvd");
    EXPECT_EQ(menu, expected);
    EXPECT_TRUE(platform::QtWindow(*app_.Frame())->Action(ID_FILE_MRU_FILE1)->isEnabled());
}

TEST_F(Application, EmptyListShowsTheDisabledPlaceholder)
{
    StartWithNew(&kSettingsList);
    EXPECT_EQ(app_.RecentMenu(), std::vector<std::string>{"最近使ったファイル"});
    EXPECT_FALSE(platform::QtWindow(*app_.Frame())->Action(ID_FILE_MRU_FILE1)->isEnabled());
}

TEST_F(Application, ChoosingARecentEntryOpensIt)
{
    StartWithNew(&kSettingsList);
    const std::string a = Put("a.orvd", {"a.js"});
    const std::string b = Put("b.orvd", {"b.js"});
    app_.AddToRecentFileList(a);
    // Added last, b is on top and a is second. Opening a must move it up rather than list it
    // twice.
    app_.AddToRecentFileList(b);
    app_.RecentMenu();
    // The second entry is an action of its own in the menu.
    QAction* second = platform::QtWindow(*app_.Frame())->MenuOf(ID_FILE_MRU_FILE1)->findChild<QAction*>("item57617");
    ASSERT_NE(second, nullptr);
    second->trigger();
    EXPECT_EQ(app_.Doc()->GetPathName(), a);
    EXPECT_EQ(app_.Recent(0), a);
    EXPECT_EQ(app_.Recent(1), b);
}

TEST_F(Application, ARecentEntryWhoseFileIsGoneIsRemoved)
{
    StartWithNew(&kSettingsList);
    const std::string keep = Put("keep.orvd", {"a.js"});
    app_.AddToRecentFileList(keep);
    app_.AddToRecentFileList(Base() + "gone.orvd");
    dialogs_.answers = {platform::Answer::Ok};
    // The first entry is the one added last, gone.orvd. After the failed open it is removed and
    // keep.orvd moves up.
    app_.Frame()->OnCommand(ID_FILE_MRU_FILE1);
    EXPECT_EQ(dialogs_.texts(), std::vector<std::string>{Base() + "gone.orvd が見つかりませんでした。"});
    EXPECT_EQ(app_.Recent(0), keep);
    EXPECT_EQ(app_.Recent(1), "");
    EXPECT_EQ(app_.RecentMenu().size(), 1u);
}

TEST_F(Application, ARecentEntryStoppedAtThePromptIsRemovedToo)
{
    StartWithNew(&kSettingsList);
    const std::string a = Put("a.orvd", {"a.js"});
    const std::string b = Put("b.orvd", {"b.js"});
    app_.AddToRecentFileList(a);
    app_.AddToRecentFileList(b);
    // A modified document makes the open ask first, and the queued Cancel stops it there.
    app_.Doc()->SetModifiedFlag(true);
    dialogs_.answers = {platform::Answer::Cancel};
    // This is the second entry, a.orvd. Its file exists, yet the entry goes, since removal depends
    // on the open not succeeding and not on the file being gone.
    app_.OnOpenRecentFile(ID_FILE_MRU_FILE1 + 1);
    EXPECT_EQ(app_.Doc()->GetPathName(), "");
    EXPECT_EQ(app_.Recent(0), b);
    EXPECT_EQ(app_.Recent(1), "");
}

TEST_F(Application, ThreeDroppedFilesOpenInTurnAndTheThirdRemains)
{
    StartWithNew(&kSettingsList);
    const std::string a = Put("a.orvd", {"a.js"});
    const std::string b = Put("b.orvd", {"b.js"});
    const std::string c = Put("c.orvd", {"c.js"});
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(a)), QUrl::fromLocalFile(QString::fromStdString(b)),
                  QUrl::fromLocalFile(QString::fromStdString(c))});
    // Both events are sent straight to the main window. Qt delivers a drop only where the enter
    // event was accepted, hence the ASSERT before the drop.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(platform::QtWindow(*app_.m_pMainWnd), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(platform::QtWindow(*app_.m_pMainWnd), &drop);
    EXPECT_EQ(app_.Doc()->GetPathName(), c);
    EXPECT_EQ(app_.Recent(0), c);
    EXPECT_EQ(app_.Recent(1), b);
    EXPECT_EQ(app_.Recent(2), a);
    // One update from StartWithNew and one for each of the three files.
    EXPECT_EQ(app_.updates, 4);
}

TEST_F(Application, ShellRegistrationWritesTheDesktopFilesForTheRunningExecutable)
{
    app_.Start();
    // The icon's contents are arbitrary bytes; they must arrive unchanged under the relative path
    // given with them.
    app_.RegisterShellFileTypes("orvane", {{"16x16/apps/orvane.png", "png"}});
    const std::string data = QFile::encodeName(data_.path()).toStdString();
    const std::string entry = ReadFile(data + "/applications/orvane.desktop");
    // The running executable is this test program, so its own path is expected; %f is the desktop
    // entry's field for a single file.
    EXPECT_NE(entry.find("Exec=" + QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString() + " %f"),
              std::string::npos)
        << entry;
    EXPECT_NE(ReadFile(data + "/mime/packages/orvane.xml").find("<comment>Orvane.Document</comment>"),
              std::string::npos);
    EXPECT_EQ(ReadFile(data + "/icons/hicolor/16x16/apps/orvane.png"), "png");
}

}  // namespace
