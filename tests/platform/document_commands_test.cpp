/*
 * Drives Save, Save As and Exit in a running application and checks what reaches the disk and what
 * the document remembers. A test first queues the user's replies, in files for the file chooser
 * and in answers for message boxes, and then issues the command; the requests made are recorded in
 * choosers and messages. Much turns on the path name: it is empty after a start with a new
 * document, so the first save has to ask, and a successful Save As sets it.
 */
#include "app_harness.h"
#include "platform/qt/qt_windows.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using harness::AppTest;
using harness::kSettingsList;
using testfiles::Exists;
using testfiles::ReadFile;
using testfiles::SettingsBytes;

using SaveCommands = AppTest;

// After the start the title is already "setting.orvd" but the path name is empty, so Save turns
// into Save As. Cancelling must leave the file, path name, title and modified flag as they were.
TEST_F(SaveCommands, SaveAfterStartProposesTheSettingsFileOnceAndCancelWritesNothing)
{
    StartWithNew(&kSettingsList);
    const std::string before = ReadFile(Settings());
    app_.Doc()->SetModifiedFlag(true);
    // nullopt is the user cancelling the chooser.
    dialogs_.files = {std::nullopt};

    app_.Frame()->OnCommand(ID_FILE_SAVE);

    // An assertion that ends the test, because the next line takes the first element.
    ASSERT_EQ(dialogs_.choosers.size(), 1u);
    const platform::FileChooserRequest& r = dialogs_.choosers[0];
    EXPECT_FALSE(r.open);
    EXPECT_EQ(r.title, "名前を付けて保存");
    // The title already ends with the extension: no "setting.orvd.orvd".
    EXPECT_EQ(r.initialName, Settings());
    EXPECT_EQ(r.defaultExt, "orvd");
    EXPECT_TRUE(r.overwritePrompt);
    EXPECT_FALSE(r.fileMustExist);
    ASSERT_EQ(r.filters.size(), 2u);
    EXPECT_EQ(r.filters[0].description, "Orvane Files (*.orvd)");
    EXPECT_EQ(r.filters[0].patterns, "*.orvd");
    EXPECT_EQ(r.filters[1].description, "すべてのファイル (*.*)");
    EXPECT_EQ(r.filters[1].patterns, "*.*");
    EXPECT_EQ(r.selectedFilter, 0);

    EXPECT_EQ(ReadFile(Settings()), before);
    EXPECT_EQ(app_.Doc()->GetPathName(), "");
    EXPECT_EQ(app_.Doc()->GetTitle(), "setting.orvd");
    EXPECT_TRUE(app_.Doc()->IsModified());
}

struct ProposalCase {
    std::string title;
    std::string proposed;  // after the base folder
};

// Joins the application fixture with a parameter, which TestWithParam alone could not do as
// AppTest is already the base.
class SaveAsProposal : public AppTest, public ::testing::WithParamInterface<ProposalCase> {};

// No path name is set here, so the proposal is built from the title and the base folder.
TEST_P(SaveAsProposal, CutsTheTitleAndAddsTheExtensionOnlyWhenMissing)
{
    StartWithNew(&kSettingsList);
    app_.Doc()->SetTitle(GetParam().title);
    EXPECT_EQ(app_.Doc()->ProposedFileName(), Base() + GetParam().proposed);
}

// The title is cut at the first ':', '/' or '\\' before the extension is looked at: "dir/x.orvd"
// becomes "dir" and then "dir.orvd". Only an ending of exactly ".orvd" counts as present, hence
// "notes.orvdx.orvd".
INSTANTIATE_TEST_SUITE_P(Titles, SaveAsProposal,
                         ::testing::Values(ProposalCase{"setting.orvd", "setting.orvd"},
                                           ProposalCase{"無題", "無題.orvd"},
                                           ProposalCase{"list", "list.orvd"},
                                           ProposalCase{"a:b", "a.orvd"},
                                           ProposalCase{"dir/x.orvd", "dir.orvd"},
                                           ProposalCase{"x\\y", "x.orvd"},
                                           ProposalCase{"notes.orvdx", "notes.orvdx.orvd"}));

// Mend: Yes at the exit prompt right after start-up saves the settings file
// that the next start loads.
TEST_F(SaveCommands, ExitPromptYesSavesTheSettingsFileTheNextStartLoads)
{
    StartWithNew(&kSettingsList);
    app_.Doc()->m_strFile[1] = "added.css";
    // Writing to the fields directly does not go through the flag, and without the flag the exit
    // would not ask.
    app_.Doc()->SetModifiedFlag(true);
    dialogs_.answers = {platform::Answer::Yes};
    // Yes alone does not name a file: with an empty path name the save still goes through the
    // chooser, so both replies are needed.
    dialogs_.files = {Settings()};

    app_.OnAppExit();

    EXPECT_FALSE(platform::QtWindow(*app_.Frame())->isVisible());
    ASSERT_EQ(dialogs_.choosers.size(), 1u);
    EXPECT_EQ(dialogs_.choosers[0].initialName, Settings());
    EXPECT_EQ(ReadFile(Settings()), SettingsBytes({"index.htm", "added.css"}, "out.h"));
    EXPECT_EQ(app_.Recent(0), Settings());
}

// Cancel at the prompt stops the exit before any file chooser appears.
TEST_F(SaveCommands, ExitWithTheDocumentModifiedAndCancelKeepsRunning)
{
    StartWithNew(&kSettingsList);
    app_.Doc()->SetModifiedFlag(true);
    dialogs_.answers = {platform::Answer::Cancel};
    app_.Frame()->OnCommand(ID_APP_EXIT);
    EXPECT_TRUE(platform::QtWindow(*app_.Frame())->isVisible());
    EXPECT_EQ(dialogs_.texts(), std::vector<std::string>{"setting.orvd への変更を保存しますか?"});
    EXPECT_TRUE(dialogs_.choosers.empty());
}

// Cancelling the chooser after Yes counts as not saved, so closing is refused; otherwise the
// changes would be lost.
TEST_F(SaveCommands, ExitPromptYesWithTheSaveAsDialogCancelledKeepsRunning)
{
    StartWithNew(&kSettingsList);
    app_.Doc()->SetModifiedFlag(true);
    dialogs_.answers = {platform::Answer::Yes};
    dialogs_.files = {std::nullopt};
    // Closes the window itself instead of sending the exit command: this way out has to ask as
    // well.
    EXPECT_FALSE(platform::QtWindow(*app_.Frame())->close());
    EXPECT_TRUE(platform::QtWindow(*app_.Frame())->isVisible());
    EXPECT_EQ(dialogs_.choosers.size(), 1u);
}

TEST_F(SaveCommands, ExitUnmodifiedClosesWithoutAsking)
{
    StartWithNew(&kSettingsList);
    app_.OnAppExit();
    EXPECT_FALSE(platform::QtWindow(*app_.Frame())->isVisible());
    EXPECT_TRUE(dialogs_.messages.empty());
}

// Two saves in a row: the first asks and fixes the path name, the second relies on it. The title,
// the window caption and the recent list follow the chosen file.
TEST_F(SaveCommands, SaveAsSetsThePathNameAndLaterSavesWriteWithoutDialog)
{
    StartWithNew(&kSettingsList);
    const std::string target = Base() + "saved.orvd";
    dialogs_.files = {target};
    app_.Frame()->OnCommand(ID_FILE_SAVE_AS);
    EXPECT_EQ(ReadFile(target), SettingsBytes(kSettingsList, "out.h"));
    EXPECT_EQ(app_.Doc()->GetPathName(), target);
    EXPECT_EQ(app_.Doc()->GetTitle(), "saved.orvd");
    EXPECT_EQ(platform::QtWindow(*app_.Frame())->windowTitle().toStdString(), "Orvane - saved.orvd");
    EXPECT_EQ(app_.Recent(0), target);
    // No initial update follows a save: the form is not reloaded.
    EXPECT_EQ(app_.updates, 1);

    app_.Doc()->m_strOutputFile = "web.h";
    app_.Doc()->SetModifiedFlag(true);
    app_.Frame()->OnCommand(ID_FILE_SAVE);
    // Still the one request from Save As, so the second save opened no chooser.
    EXPECT_EQ(dialogs_.choosers.size(), 1u);
    EXPECT_EQ(ReadFile(target), SettingsBytes(kSettingsList, "web.h"));
    EXPECT_FALSE(app_.Doc()->IsModified());
}

// A path name is not enough for a direct save; the file must still exist. If it is gone, Save asks
// and proposes the old path.
TEST_F(SaveCommands, SaveToAFileThatVanishedAsksForTheName)
{
    StartWithNew(&kSettingsList);
    const std::string target = Base() + "saved.orvd";
    // The first reply serves Save As, the second cancels the chooser that the later Save opens.
    dialogs_.files = {target, std::nullopt};
    app_.Doc()->OnFileSaveAs();
    ASSERT_TRUE(QFile::remove(QString::fromStdString(target)));
    app_.Doc()->OnFileSave();
    ASSERT_EQ(dialogs_.choosers.size(), 2u);
    EXPECT_EQ(dialogs_.choosers[1].initialName, target);
    EXPECT_FALSE(Exists(target));
}

// The path name, title and recent entry may change only after the write has succeeded. A file that
// the failed save itself brought into being is removed again.
TEST_F(SaveCommands, FailedSaveAsKeepsPathNameAndTitleAndDeletesTheFileItCreated)
{
    app_.failingSaves = true;
    StartWithNew(&kSettingsList);
    const std::string created = Base() + "new.orvd";
    dialogs_.files = {created};
    app_.Doc()->OnFileSaveAs();
    EXPECT_FALSE(Exists(created));
    EXPECT_EQ(app_.Doc()->GetPathName(), "");
    EXPECT_EQ(app_.Doc()->GetTitle(), "setting.orvd");
    EXPECT_EQ(app_.Recent(0), "");
}

// The counterpart of the test above: clean-up after a failed save must not delete a file that was
// there before.
TEST_F(SaveCommands, FailedSaveAsLeavesAFileThatWasThereBefore)
{
    app_.failingSaves = true;
    StartWithNew(&kSettingsList);
    const std::string existing = Put("existing.orvd", {"keep.js"});
    dialogs_.files = {existing};
    app_.Doc()->OnFileSaveAs();
    EXPECT_TRUE(Exists(existing));
    EXPECT_EQ(app_.Doc()->GetPathName(), "");
}

// A dangling link is the awkward case for deciding whether the save created the name. A check that
// follows links reports nothing there, although the name is taken, and clean-up would then delete
// the user's link.
TEST_F(SaveCommands, FailedSaveAsOntoADanglingLinkKeepsTheLink)
{
    app_.failingSaves = true;
    StartWithNew(&kSettingsList);
    const std::string link = Base() + "link.orvd";
    // The link's target is relative, so it is resolved beside the link, where no such file exists.
    ASSERT_EQ(::symlink("gone.orvd", link.c_str()), 0);
    dialogs_.files = {link};
    app_.Doc()->OnFileSaveAs();
    struct stat st {};
    // lstat looks at the link itself; stat would follow it and fail even with the link in place.
    ASSERT_EQ(::lstat(link.c_str(), &st), 0) << "a name the save did not create was removed";
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(app_.Doc()->GetPathName(), "");
}

TEST_F(SaveCommands, FailedSaveKeepsPathNameTitleAndModifiedFlag)
{
    StartWithNew(&kSettingsList);
    const std::string target = Base() + "saved.orvd";
    dialogs_.files = {target};
    app_.Doc()->OnFileSaveAs();
    // A title that differs from the file name shows whether the failed save touched it: setting
    // the path name again would turn it into "saved.orvd".
    app_.Doc()->SetTitle("shown");
    app_.Doc()->SetModifiedFlag(true);
    // A folder where the file was: the write cannot replace it.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(target)));
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(target)));
    // The folder has to be writable, so that the save fails because a folder is in the way and not
    // for lack of permission.
    ASSERT_EQ(::access(target.c_str(), W_OK), 0);
    dialogs_.answers = {platform::Answer::Ok};

    app_.Doc()->OnFileSave();

    // The count is still that of the Save As above. Something exists under the path name, so Save
    // tries to write directly and reports the failure in a message.
    EXPECT_EQ(dialogs_.choosers.size(), 1u);
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ(dialogs_.messages[0].icon, platform::Icon::Exclamation);
    EXPECT_EQ(app_.Doc()->GetPathName(), target);
    EXPECT_EQ(app_.Doc()->GetTitle(), "shown");
    EXPECT_TRUE(app_.Doc()->IsModified());
    EXPECT_TRUE(QFileInfo(QString::fromStdString(target)).isDir());
}

// Mend: after an Open the form shows the settings file's list while the path
// name is the opened file; Save must not write that list over the opened
// file without asking.
TEST_F(SaveCommands, SaveAfterOpenAsksBeforeWritingTheSettingsListOverTheOpenedFile)
{
    // Written before the start, since this is the list that the form goes on showing after the
    // Open.
    Put("setting.orvd", kSettingsList);
    app_.Start();
    const std::string other = Put("other.orvd", {"mine.js"});
    const std::string otherBytes = ReadFile(other);
    ASSERT_NE(app_.OpenDocumentFile(other), nullptr);
    dialogs_.files = {std::nullopt};

    app_.Frame()->OnCommand(ID_FILE_SAVE);

    ASSERT_EQ(dialogs_.choosers.size(), 1u);
    // The opened file's path is proposed, not the settings file's, and the overwrite prompt gives
    // a second chance to refuse.
    EXPECT_EQ(dialogs_.choosers[0].initialName, other);
    EXPECT_TRUE(dialogs_.choosers[0].overwritePrompt);
    EXPECT_EQ(ReadFile(other), otherBytes);
}

// The counterpart of the test above: here the list shown and the path name belong to the same
// file, so there is nothing to ask.
TEST_F(SaveCommands, SaveAfterOpenWritesDirectlyWhenTheListCameFromTheOpenedFile)
{
    // No settings file: the opened file's list stays in the form, after the
    // message that it is missing.
    app_.Start();
    // Queued for the message about the missing settings file that the Open brings up.
    dialogs_.answers = {platform::Answer::Ok};
    const std::string other = Put("other.orvd", {"mine.js"});
    ASSERT_NE(app_.OpenDocumentFile(other), nullptr);
    dialogs_.messages.clear();
    app_.Doc()->m_strOutputFile = "new.h";
    app_.Frame()->OnCommand(ID_FILE_SAVE);
    EXPECT_TRUE(dialogs_.choosers.empty());
    EXPECT_EQ(ReadFile(other), SettingsBytes({"mine.js"}, "new.h"));
}

// Opening the settings file makes the source of the list and the path name the same file, so Save
// needs no chooser although a settings file exists.
TEST_F(SaveCommands, SaveAfterOpeningTheSettingsFileItselfWritesDirectly)
{
    Put("setting.orvd", kSettingsList);
    app_.Start();
    ASSERT_NE(app_.OpenDocumentFile(Settings()), nullptr);
    app_.Doc()->m_strOutputFile = "new.h";
    app_.Frame()->OnCommand(ID_FILE_SAVE);
    EXPECT_TRUE(dialogs_.choosers.empty());
    EXPECT_EQ(ReadFile(Settings()), SettingsBytes(kSettingsList, "new.h"));
}

}  // namespace
