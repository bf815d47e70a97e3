/*
 * Drives New and Open through a test harness and checks the one document, frame and main window
 * they work on. Settings files are put into a temporary base folder, and dialogs_ hands out
 * answers queued beforehand while recording the messages and file choosers that come up. The
 * opened file supplies the path name, whereas the title and the form's slots come from
 * setting.orvd, so many tests check both. The updates counter rises with each New or Open that
 * completes, which shows whether a command went through or was stopped.
 */
#include "app_harness.h"
#include "platform/qt/qt_windows.h"

#include <QDir>

namespace {

using harness::AppTest;
using harness::kSettingsList;

using Template = AppTest;

TEST_F(Template, NewMakesDocumentFrameAndViewOnceAndEndsWithTheInitialUpdate)
{
    StartWithNew(&kSettingsList);
    EXPECT_TRUE(dialogs_.messages.empty());
    EXPECT_EQ(app_.Doc()->GetPathName(), "");
    EXPECT_EQ(app_.Doc()->GetTitle(), "setting.orvd");
    EXPECT_EQ(Slots(), kSettingsList);
    EXPECT_EQ(app_.updates, 1);
    EXPECT_EQ(app_.m_pMainWnd, app_.Frame());
    EXPECT_TRUE(platform::QtWindow(*app_.Frame())->isVisible());
    EXPECT_EQ(platform::QtWindow(*app_.Frame())->windowTitle().toStdString(), "Orvane - setting.orvd");

    // Kept to compare addresses: a second New has to reuse the document and frame and only run the
    // update again.
    platform::CDocument* doc = app_.Doc();
    platform::CFrameWnd* frame = app_.Frame();
    app_.OnFileNew();
    EXPECT_EQ(app_.Doc(), doc);
    EXPECT_EQ(app_.Frame(), frame);
    EXPECT_EQ(app_.updates, 2);
}

TEST_F(Template, NewWithoutSettingsFileShowsTheMissingFileAndKeepsTheEmptyList)
{
    dialogs_.answers = {platform::Answer::Ok};
    StartWithNew(nullptr);
    EXPECT_EQ(dialogs_.texts(), std::vector<std::string>{Settings() + " が見つかりませんでした。"});
    // The missing settings file does not make New fail; the document is there with its title and
    // an empty list.
    EXPECT_EQ(app_.Doc()->GetTitle(), "setting.orvd");
    EXPECT_EQ(app_.Doc()->m_nFileCount, 0);
}

TEST_F(Template, OpenKeepsTheOpenedPathWhileTheFormShowsTheSettings)
{
    Put("setting.orvd", kSettingsList);
    // Its content differs from the settings, so the slots show which of the two files the form was
    // filled from.
    const std::string other = Put("other.orvd", {"a.js"});
    app_.Start();
    ASSERT_NE(app_.OpenDocumentFile(other), nullptr);
    EXPECT_EQ(app_.Doc()->GetPathName(), other);
    EXPECT_EQ(app_.Doc()->GetTitle(), "setting.orvd");
    EXPECT_EQ(Slots(), kSettingsList);
    EXPECT_EQ(app_.Recent(0), other);
    EXPECT_FALSE(app_.Doc()->IsModified());
}

TEST_F(Template, FirstOpenThatFailsLeavesNoDocumentAndNoWindow)
{
    app_.Start();
    dialogs_.answers = {platform::Answer::Ok};
    EXPECT_EQ(app_.OpenDocumentFile(Base() + "missing.orvd"), nullptr);
    EXPECT_EQ(dialogs_.texts(), std::vector<std::string>{Base() + "missing.orvd が見つかりませんでした。"});
    EXPECT_EQ(app_.Doc(), nullptr);
    EXPECT_EQ(app_.Frame(), nullptr);
    // The main window pointer has to be cleared along with the frame, or it would point at a
    // window that no longer exists.
    EXPECT_EQ(app_.m_pMainWnd, nullptr);
    EXPECT_EQ(app_.updates, 0);
    // A file that failed to open does not enter the recent list.
    EXPECT_EQ(app_.Recent(0), "");
}

TEST_F(Template, FrameThatCannotBeMadeIsReported)
{
    // Set before New, which is the point where the frame gets made.
    app_.failFrame = true;
    app_.Start();
    dialogs_.answers = {platform::Answer::Ok};
    app_.OnFileNew();
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ(dialogs_.messages[0].text, "空のドキュメントの作成に失敗しました。");
    EXPECT_EQ(dialogs_.messages[0].icon, platform::Icon::Exclamation);
    EXPECT_EQ(dialogs_.messages[0].caption, "Orvane");
    EXPECT_EQ(app_.Doc(), nullptr);
    EXPECT_EQ(app_.m_pMainWnd, nullptr);
}

// A later Open whose load fails: step 4's three outcomes.
TEST_F(Template, LaterOpenThatCannotOpenTheFileLeavesTheDocumentAsItWas)
{
    StartWithNew(&kSettingsList);
    const std::string first = Put("first.orvd", {"x.js"});
    ASSERT_NE(app_.OpenDocumentFile(first), nullptr);
    // Makes the next Open ask about saving first, and lets the test see that the flag survives the
    // failed load.
    app_.Doc()->SetModifiedFlag(true);
    // Not saving the changes, then the message that the file is missing.
    dialogs_.answers = {platform::Answer::No, platform::Answer::Ok};

    EXPECT_EQ(app_.OpenDocumentFile(Base() + "gone.orvd"), nullptr);
    EXPECT_EQ(dialogs_.texts().back(), Base() + "gone.orvd が見つかりませんでした。");
    EXPECT_TRUE(app_.Doc()->IsModified());
    EXPECT_EQ(app_.Doc()->GetPathName(), first);
    EXPECT_EQ(app_.Doc()->GetTitle(), "setting.orvd");
    EXPECT_EQ(Slots(), kSettingsList);
    // One update from New and one from the first Open; the failed Open adds none.
    EXPECT_EQ(app_.updates, 2);
}

// A later Open whose file opens but does not load: whatever the load read
// is taken back, so the document is what the form still shows.
struct FailedLoad {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    // The whole content of the file to open, zero bytes included.
    std::string bytes;
    const char* message;
    // Decides whether the save prompt comes before the error message, and is the state expected
    // afterwards.
    bool modifiedBefore;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const FailedLoad& c, std::ostream* os)
{
    *os << c.name;
}

// AppTest is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class LaterOpenThatFailsToLoad : public AppTest, public ::testing::WithParamInterface<FailedLoad> {};

TEST_P(LaterOpenThatFailsToLoad, LeavesTheDocumentAsItWas)
{
    const FailedLoad& c = GetParam();
    StartWithNew(&kSettingsList);
    const std::string first = Put("first.orvd", {"x.js"});
    ASSERT_NE(app_.OpenDocumentFile(first), nullptr);
    // Slots past the count travel with the document too.
    app_.Doc()->m_strFile[5] = "stale.js";
    app_.Doc()->SetModifiedFlag(c.modifiedBefore);
    // Copies just the ConversionList part of the document. It is taken after the stale slot is
    // filled, so the comparison covers that slot as well.
    const core::ConversionList before = *app_.Doc();
    const std::string bad = Base() + "bad.orvd";
    testfiles::WriteFile(bad, c.bytes);
    // Answers are used in order: No to the save prompt, which appears only for a modified
    // document, then Ok to the load error.
    if (c.modifiedBefore)
        dialogs_.answers.push_back(platform::Answer::No);
    dialogs_.answers.push_back(platform::Answer::Ok);

    EXPECT_EQ(app_.OpenDocumentFile(bad), nullptr);
    EXPECT_EQ(dialogs_.texts().back(), c.message);
    const COrvaneDoc& doc = *app_.Doc();
    EXPECT_EQ(doc.m_nFileCount, before.m_nFileCount);
    EXPECT_EQ(doc.m_strFile, before.m_strFile);
    EXPECT_EQ(doc.m_strOutputFile, before.m_strOutputFile);
    EXPECT_EQ(doc.IsModified(), c.modifiedBefore);
    EXPECT_EQ(doc.GetPathName(), first);
    EXPECT_EQ(doc.GetTitle(), "setting.orvd");
    // The content still belongs to the settings file, not to the file that failed to load.
    EXPECT_EQ(doc.GetContentFile(), Settings());
    EXPECT_EQ(app_.updates, 2);
    EXPECT_EQ(platform::QtWindow(*app_.Frame())->windowTitle().toStdString(), "Orvane - setting.orvd");
    EXPECT_EQ(app_.Recent(0), first);
}

// The lengths are given because the zero bytes would end a plain C string. Literals are split
// after a length byte where the next letter is a hex digit, as "\x06a" would be read as one
// escape. In CutShort the last length byte says 5 but only the three bytes "c.c" follow, which
// makes 4 + 7 + 7 + 4 = 22 bytes.
INSTANTIATE_TEST_SUITE_P(
    Files, LaterOpenThatFailsToLoad,
    ::testing::Values(FailedLoad{"CutShort",
                                 std::string("\x02\x00\x00\x00\x06"
                                             "a.html\x06"
                                             "b.html\x05"
                                             "c.c",
                                             22),
                                 "予期しないファイル形式です。", false},
                      FailedLoad{"CutShortWhileModified",
                                 std::string("\x01\x00\x00\x00\x04"
                                             "a.js",
                                             9),
                                 "予期しないファイル形式です。", true},
                      FailedLoad{"CountOutOfRange", std::string("\x0b\x00\x00\x00", 4) + std::string(11, '\0'),
                                 "予期しないファイル形式です。", false},
                      FailedLoad{"LengthBeyondMemory",
                                 std::string("\x01\x00\x00\x00\x04"
                                             "a.js\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff",
                                             24),
                                 "ドキュメントを開くことに失敗しました。", true}),
    [](const ::testing::TestParamInfo<FailedLoad>& row) { return std::string(row.param.name); });

TEST_F(Template, OpenOfTheDocumentsOwnFileOnlyActivatesTheWindow)
{
    StartWithNew(&kSettingsList);
    const std::string other = Put("other.orvd", {"a.js"});
    ASSERT_NE(app_.OpenDocumentFile(other), nullptr);
    app_.Doc()->SetModifiedFlag(true);
    const int updates = app_.updates;

    // The quoted part alone is taken as the name. It equals the document's path name, so nothing
    // is loaded, and no save prompt appears although the document is modified.
    EXPECT_EQ(app_.OpenDocumentFile("\"" + other + "\" trailing"), app_.Doc());
    EXPECT_TRUE(dialogs_.messages.empty());
    EXPECT_EQ(app_.updates, updates);
    EXPECT_TRUE(app_.Doc()->IsModified());
}

TEST_F(Template, RelativeNamesAreOpenedAsFullPaths)
{
    StartWithNew(&kSettingsList);
    Put("rel.orvd", {"a.js"});
    const std::string cwd = QDir::currentPath().toStdString();
    ASSERT_TRUE(QDir::setCurrent(base_.path()));
    // Nothing here creates a folder called sub, so "sub/.." has to be resolved in the text of the
    // path.
    const bool opened = app_.OpenDocumentFile("./sub/../rel.orvd") != nullptr;
    // The current folder belongs to the whole process. It is set back before the assertion, which
    // would leave the test on failure and let later tests run in the wrong folder.
    QDir::setCurrent(QString::fromStdString(cwd));
    ASSERT_TRUE(opened);
    EXPECT_EQ(app_.Doc()->GetPathName(), Base() + "rel.orvd");
}

struct PromptCase {
    platform::Answer answer;
    // Whether New carries on and loads the settings again after this answer.
    bool proceeds;
};

class SavePromptAnswers : public AppTest, public ::testing::WithParamInterface<PromptCase> {};

// New with the document modified: the prompt names the title while there is
// no path name. Yes opens Save As (cancelled here), No goes on, Cancel stops.
TEST_P(SavePromptAnswers, DecideWhetherNewGoesOn)
{
    StartWithNew(&kSettingsList);
    app_.Doc()->m_strFile[0] = "changed.htm";
    app_.Doc()->SetModifiedFlag(true);
    dialogs_.answers = {GetParam().answer};
    // An empty entry is a cancelled file chooser; only the Yes case gets as far as using it.
    dialogs_.files = {std::nullopt};

    app_.OnFileNew();

    ASSERT_GE(dialogs_.messages.size(), 1u);
    EXPECT_EQ(dialogs_.messages[0].text, "setting.orvd への変更を保存しますか?");
    EXPECT_EQ(dialogs_.messages[0].buttons, platform::Buttons::YesNoCancel);
    EXPECT_EQ(dialogs_.messages[0].icon, platform::Icon::Question);
    EXPECT_EQ(dialogs_.messages[0].caption, "Orvane");
    EXPECT_EQ(dialogs_.choosers.size(), GetParam().answer == platform::Answer::Yes ? 1u : 0u);
    // StartWithNew accounts for the first update, so 2 means that New went through.
    EXPECT_EQ(app_.updates, GetParam().proceeds ? 2 : 1);
    // "index.htm" is the first slot of the settings, so seeing it again means the edit was
    // discarded.
    EXPECT_EQ(app_.Doc()->m_strFile[0], GetParam().proceeds ? "index.htm" : "changed.htm");
    EXPECT_EQ(app_.Doc()->IsModified(), !GetParam().proceeds);
    EXPECT_EQ(app_.Doc()->GetTitle(), "setting.orvd");
}

// Yes does not proceed here because the Save As it leads to is cancelled, and unsaved changes must
// not be lost.
INSTANTIATE_TEST_SUITE_P(Answers, SavePromptAnswers,
                         ::testing::Values(PromptCase{platform::Answer::Yes, false},
                                           PromptCase{platform::Answer::No, true},
                                           PromptCase{platform::Answer::Cancel, false}));

TEST_F(Template, SavePromptYesSavesToTheOpenedFileAndGoesOn)
{
    Put("setting.orvd", kSettingsList);
    app_.Start();
    const std::string other = Put("other.orvd", {"a.js"});
    ASSERT_NE(app_.OpenDocumentFile(other), nullptr);
    // Saved once under its name, the content now belongs to the file.
    dialogs_.files = {other};
    // Opening alone left the settings' content under this path name. After saving to the same
    // file, the prompt names other.orvd instead of the settings' title, and Yes saves there
    // without asking for a name.
    app_.Doc()->OnFileSaveAs();
    app_.Doc()->m_strFile[0] = "edited.htm";
    app_.Doc()->SetModifiedFlag(true);
    dialogs_.answers = {platform::Answer::Yes};

    app_.OnFileNew();

    EXPECT_EQ(dialogs_.texts(), std::vector<std::string>{"other.orvd への変更を保存しますか?"});
    // The one chooser is from the Save As above; the Yes answer opened none.
    EXPECT_EQ(dialogs_.choosers.size(), 1u);
    // The second slot is style.css from the settings, not the a.js the file first held, because
    // the form's content was what got saved.
    EXPECT_EQ(testfiles::ReadFile(other), testfiles::SettingsBytes({"edited.htm", "style.css"}, "out.h"));
    EXPECT_EQ(app_.Doc()->GetPathName(), "");
}

TEST_F(Template, SavePromptNamesUntitledWhenThereIsNoTitle)
{
    StartWithNew(&kSettingsList);
    app_.Doc()->SetTitle("");
    app_.Doc()->SetModifiedFlag(true);
    dialogs_.answers = {platform::Answer::Cancel};
    // False tells the caller to stop, as the user cancelled.
    EXPECT_FALSE(app_.Doc()->SaveModified());
    EXPECT_EQ(dialogs_.texts(), std::vector<std::string>{"無題 への変更を保存しますか?"});
}

TEST_F(Template, FirstOpenHiddenRunsTheInitialUpdateWithoutShowingTheWindow)
{
    Put("setting.orvd", kSettingsList);
    const std::string other = Put("other.orvd", {"a.js"});
    app_.Start();
    // Has to be set before the first Open, which makes the frame and would otherwise show it.
    app_.m_bShowMainWindow = false;
    ASSERT_NE(app_.OpenDocumentFile(other), nullptr);
    // The update still runs for a hidden window, so its title below is already filled in.
    EXPECT_EQ(app_.updates, 1);
    EXPECT_FALSE(platform::QtWindow(*app_.Frame())->isVisible());
    EXPECT_EQ(platform::QtWindow(*app_.Frame())->windowTitle().toStdString(), "Orvane - setting.orvd");
}

}  // namespace
