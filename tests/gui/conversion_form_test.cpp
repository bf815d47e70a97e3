// The conversion form: its layout, its initial update and every handler, on
// a real window over a temporary base folder.

#include "window_fixture.h"
#include "platform/qt/qt_windows.h"

#include "core/settings/settings_file.h"
#include "platform/qt/dialog_controls.h"
#include "windows_form.h"

#include <QFontInfo>

#include <functional>
#include <optional>
#include <ostream>

namespace platform {

// A mismatch shows the two units, not the struct's bytes.
void PrintTo(const DialogBaseUnits& units, std::ostream* out)
{
    *out << "{" << units.x << ", " << units.y << "}";
}

}  // namespace platform

namespace {

using gui_test::WindowTest;
using platform::Answer;
using platform::Icon;
using testfiles::SettingsBytes;

// Decodes bytes as Qt decodes file names, so paths built as std::string can be compared with what
// the widgets show and handed to QFile and QDir.
QString Q(const std::string& bytes)
{
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

class ConversionFormTest : public WindowTest {};

TEST_F(ConversionFormTest, FirstStartWithoutSettingsFileReportsItThenShowsAnEmptyForm)
{
    // Queued before Open, because the message already appears while the window opens.
    dialogs.answers.push_back(Answer::Ok);
    Open();

    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, base + "setting.orvd が見つかりませんでした。");
    EXPECT_EQ(dialogs.messages[0].caption, "Orvane");
    EXPECT_EQ(dialogs.messages[0].icon, Icon::Exclamation);
    EXPECT_EQ(dialogs.messages[0].buttons, platform::Buttons::Ok);
    EXPECT_EQ(list->count(), 0);
    EXPECT_FALSE(remove->isEnabled());
    // Run depends on the list having a file and Remove on a selected row. Add and Browse need
    // neither.
    EXPECT_FALSE(run->isEnabled());
    EXPECT_TRUE(add->isEnabled());
    EXPECT_TRUE(browse->isEnabled());
    EXPECT_EQ(output->text(), "");
    EXPECT_EQ(folder->text(), " 対象パス " + Q(base));
    EXPECT_EQ(doc.GetTitle(), "setting.orvd");
    EXPECT_EQ(platform::QtWindow(*frame)->windowTitle(), "Orvane - setting.orvd");
}

TEST_F(ConversionFormTest, SettingsFileFillsTheFormAndSelectingEnablesRemove)
{
    OpenWith({"index.html", "web\\style.css", "web\\app.js"}, "web\\site.h");

    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(ListTexts(), (QStringList{"index.html", "web\\style.css", "web\\app.js"}));
    // -1 means that no row is selected, which is why Remove is still off after loading although
    // Run is on.
    EXPECT_EQ(list->GetCurSel(), -1);
    EXPECT_EQ(output->text(), "web\\site.h");
    EXPECT_TRUE(run->isEnabled());
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(list->sizeHintForRow(0), 20);

    Select(1);
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_TRUE(remove->isEnabled());
}

// A settings file from Japanese Windows shows its names; saving a name that
// Windows would read as another says so, and keeps the name here.
TEST_F(ConversionFormTest, WindowsSettingsFileListsItsNamesAndSavingOneThatDoesNotTravelWarns)
{
    using testfiles::Cp932;
    using testfiles::Utf16;
    // One file mixes two encodings: the first name and the header are in code page 932, the second
    // name is UTF-16. In code page 932 the second byte of 表 is 5C, the same as a backslash, yet
    // the name must be listed whole.
    WriteFile("setting.orvd",
              testfiles::WindowsSettingsBytes(2, {Cp932("\x83\x65\x83\x58\x83\x67.html"), Utf16(u"css\\表.css")},
                                              Cp932("web.h")));
    Open();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(ListTexts(), (QStringList{"テスト.html", "css\\表.css"}));

    // Names that travel save without a word.
    ASSERT_TRUE(doc.OnSaveDocument(base + "saved.orvd"));
    EXPECT_TRUE(dialogs.messages.empty());

    // This character is not in code page 932, so the next save has something to warn about where
    // the one above had not.
    doc.m_strOutputFile = "\xF0\x9F\x98\x80.h";  // U+1F600
    dialogs.answers.push_back(Answer::Ok);
    ASSERT_TRUE(doc.OnSaveDocument(base + "saved.orvd"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              "次の名前にはコード ページ 932 にない文字があるため、"
              "Windows 版の Orvane では別の名前として読まれます。\n\xF0\x9F\x98\x80.h");
    EXPECT_EQ(dialogs.messages[0].icon, Icon::Exclamation);
    // The warning does not stop the save: the document counts as saved, and loading the file again
    // gives the name unchanged.
    EXPECT_FALSE(doc.IsModified());
    core::ConversionList saved;
    ASSERT_FALSE(core::LoadConversionList(base + "saved.orvd", saved));
    EXPECT_EQ(saved.m_strOutputFile, "\xF0\x9F\x98\x80.h");
    EXPECT_EQ(saved.m_strFile, doc.m_strFile);
}

TEST_F(ConversionFormTest, ControlsFollowTheTemplateInPlaceTextAndTabOrder)
{
    OpenWith({}, "");
    // Every figure below is measured in the form's font, so its absence is
    // named rather than shown as a list of wrong sizes.
    ASSERT_EQ(QFontInfo(platform::QtWindow(*view)->font()).family(), "IPAGothic")
        << "the form's font is not installed (scripts/setup-deps installs fonts-ipafont-gothic)";
    // IPAGothic at 10 points on a 96 dpi screen: 7 by 14 pixels per base unit.
    EXPECT_EQ(platform::BaseUnitsOf(platform::QtWindow(*view)->font()), (platform::DialogBaseUnits{7, 14}));
    EXPECT_EQ(platform::QtWindow(*view)->size(), QSize(508, 350));
    // A dialog unit is a quarter of the base width across and an eighth of the base height down.
    // With 7 by 14 both come to 1.75 pixels, so a width of 276 units, for example, gives the 483
    // seen here.
    EXPECT_EQ(list->geometry(), QRect(12, 81, 483, 163));
    EXPECT_EQ(run->geometry(), QRect(175, 312, 126, 26));
    EXPECT_EQ(folder->geometry(), QRect(12, 32, 483, 26));

    QStringList labels;
    // The folder line is itself a label, so its text appears here after the three fixed ones.
    for (const QLabel* label : platform::QtWindow(*view)->findChildren<QLabel*>())
        labels << label->text();
    EXPECT_EQ(labels, (QStringList{"Html,Javascript変換プログラム", "変換対象ファイル", "出力ファイル",
                                   " 対象パス " + Q(base)}));
    EXPECT_EQ(add->text(), "追加");
    EXPECT_EQ(remove->text(), "削除");
    EXPECT_EQ(run->text(), "変換実行");
    EXPECT_EQ(browse->text(), "参照");
    EXPECT_EQ(folder->frameShadow(), QFrame::Sunken);

    QList<QWidget*> order;
    // The focus chain is a ring through the whole window. The walk starts at the list and ends
    // when it comes back there, keeping only widgets inside the form that Tab can reach. The test
    // at the end comes after the body because the list is both start and finish.
    QWidget* w = list;
    do {
        if ((w->focusPolicy() & Qt::TabFocus) && platform::QtWindow(*view)->isAncestorOf(w))
            order << w;
        w = w->nextInFocusChain();
    } while (w != list && order.size() < 10);
    EXPECT_EQ(order, (QList<QWidget*>{list, add, remove, output, run, browse}));
}

// The files listed at the start, the row to take out, and the rows expected to be left.
struct RemoveCase {
    std::vector<std::string> files;
    int row;
    QStringList left;
};

void PrintTo(const RemoveCase& c, std::ostream* os)
{
    *os << c.files.size() << " files, remove " << c.row;
}

class RemoveTest : public WindowTest, public ::testing::WithParamInterface<RemoveCase> {};

TEST_P(RemoveTest, TakesTheSelectedFileOutMarksTheDocumentModifiedAndKeepsRunEnabled)
{
    const RemoveCase& c = GetParam();
    OpenWith(c.files, "out.h");
    Select(c.row);
    remove->click();

    EXPECT_EQ(ListTexts(), c.left);
    EXPECT_EQ(list->GetCurSel(), -1);
    EXPECT_FALSE(remove->isEnabled());
    // This holds even for the case that removes the only file, although a form opened on an empty
    // list starts with Run disabled.
    EXPECT_TRUE(run->isEnabled());
    EXPECT_TRUE(doc.IsModified());
    // The later names move up one place and the count drops by one. Taking row 1 from a.html,
    // b.css, c.js gives a count of 2 with c.js in slot 1, while slot 2 still holds c.js too, now
    // out of use.
    EXPECT_EQ(doc.m_nFileCount, static_cast<int>(c.files.size()) - 1);
    // The slot that drops out of use keeps its text.
    EXPECT_EQ(doc.m_strFile[c.files.size() - 1], c.files.back());
}

// A row in the middle, the first, the last, and the only one.
INSTANTIATE_TEST_SUITE_P(Cases, RemoveTest,
                         ::testing::Values(RemoveCase{{"a.html", "b.css", "c.js"}, 1, {"a.html", "c.js"}},
                                           RemoveCase{{"a.html", "b.css", "c.js"}, 0, {"b.css", "c.js"}},
                                           RemoveCase{{"a.html", "b.css", "c.js"}, 2, {"a.html", "b.css"}},
                                           RemoveCase{{"a.html"}, 0, {}}));

TEST_F(ConversionFormTest, RemoveWithNothingSelectedChangesNothing)
{
    OpenWith({"a.html", "b.css"}, "out.h");
    // Calls the handler directly, since the button is disabled without a selection and would
    // ignore a click.
    view->OnBnClickedRemove();
    EXPECT_EQ(ListTexts(), (QStringList{"a.html", "b.css"}));
    EXPECT_FALSE(doc.IsModified());
}

// What Add does with a chosen path, on a list of one selected file.
struct AddCase {
    const char* name;
    // A function rather than a string, because the base folder is not known until the test runs.
    std::function<std::string(const std::string& base)> chosen;
    QStringList listed;
};

void PrintTo(const AddCase& c, std::ostream* os)
{
    *os << c.name;
}

class AddTest : public WindowTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddTest, StoresThePathRelativeToTheBaseFolderAndRefreshesTheList)
{
    const AddCase& c = GetParam();
    OpenWith({"index.html"}, "out.h");
    Select(0);
    dialogs.files.push_back(c.chosen(base));
    add->click();

    EXPECT_EQ(ListTexts(), c.listed);
    // Row 0 was selected before the click. Filling the list again drops the selection, and Remove
    // goes off with it.
    EXPECT_EQ(list->GetCurSel(), -1);
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_TRUE(run->isEnabled());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(dialogs.messages.empty());
}

// Base folder names end in '/', so the search for the parent starts one character before it:
// "/tmp/x/" gives "/tmp". The path of 'x' characters is one longer than the base folder's, so its
// length alone would not show that it is no full path.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddTest,
    ::testing::Values(
        AddCase{"InBaseFolder", [](const std::string& b) { return b + "a.html"; }, {"index.html", "a.html"}},
        AddCase{
            "InSubfolder", [](const std::string& b) { return b + "web/css/b.css"; }, {"index.html", "web\\css\\b.css"}},
        // The base folder's parent, or no full path: no file is named.
        AddCase{"ParentOfBase",
                [](const std::string& b) { return b.substr(0, b.rfind('/', b.size() - 2)); },
                {"index.html"}},
        AddCase{"NotAFullPath", [](const std::string& b) { return std::string(b.size() + 1, 'x'); }, {"index.html"}},
        // Outside the base folder: steps up to the folder both share.
        AddCase{"OutsideBase",
                [](const std::string& b) { return b.substr(0, b.rfind('/', b.size() - 2)) + "/outside/x.css"; },
                {"index.html", "..\\outside\\x.css"}},
        AddCase{"OutsideBaseAndAboveIt",
                [](const std::string& b) {
                    // Goes up twice: for "/tmp/x/" the parent is "/tmp" and the folder above it is
                    // empty, which makes the choice "/srv/www/y.js" and the stored name two steps
                    // up.
                    const std::string parent = b.substr(0, b.rfind('/', b.size() - 2));
                    return parent.substr(0, parent.rfind('/')) + "/srv/www/y.js";
                },
                {"index.html", "..\\..\\srv\\www\\y.js"}}),
    [](const ::testing::TestParamInfo<AddCase>& row) { return std::string(row.param.name); });

// A folder beside the base folder whose name is as long as the base
// folder's: dropping that many leading bytes would name the file of the same
// name in the base folder instead.
TEST_F(ConversionFormTest, FilesBesideTheBaseFolderAreStoredWithAStepUpAndRunConvertsThem)
{
    std::string sibling = base.substr(0, base.size() - 1);
    // The last letter becomes 'x', or 'y' if it was 'x' already, so the name always differs and
    // keeps its length.
    sibling.back() = sibling.back() == 'x' ? 'y' : 'x';
    const std::string siblingName = sibling.substr(sibling.rfind('/') + 1);
    // The folder is deleted at the end with all it holds, so it must not be one that was there
    // before.
    ASSERT_FALSE(QFileInfo::exists(Q(sibling)));
    ASSERT_TRUE(QDir().mkpath(Q(sibling + "/inc")));
    // Its destructor removes the folder however the test ends, including a return from a failed
    // ASSERT.
    const struct Remove {
        QString path;
        ~Remove() { QDir(path).removeRecursively(); }
    } removeSibling{Q(sibling)};
    // Two files of one name with different content. The header lists 60,98,62, which is "<b>";
    // reading the base folder's file would give 105 in the middle.
    testfiles::WriteFile(sibling + "/other.html", "<b>");
    WriteFile("other.html", "<i>");
    OpenWith({}, "out.h");

    // The replies are used in order: the first by Add, the second by Browse.
    dialogs.files = {sibling + "/other.html", sibling + "/inc/site.h"};
    add->click();
    browse->click();
    const std::string source = "..\\" + siblingName + "\\other.html";
    const std::string header = "..\\" + siblingName + "\\inc\\site.h";
    EXPECT_EQ(ListTexts(), QStringList{Q(source)});
    EXPECT_EQ(doc.m_strOutputFile, header);
    EXPECT_EQ(output->text(), Q(header));

    dialogs.answers.push_back(Answer::Ok);
    run->click();
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"出力しました"});
    // Both paths start with a dot, so both name parts are "hj" and the
    // extension part is the whole path after that dot.
    EXPECT_EQ(testfiles::ReadFile(sibling + "/inc/site.h"),
              "const char hj_hj_.\\" + siblingName + "\\other.html[ 3] = {\r\n60,98,62\r\n};\r\n");
    EXPECT_FALSE(QFile::exists(Q(base + "inc/site.h")));
}

TEST_F(ConversionFormTest, AddAsksForAWebFileThatMustExist)
{
    OpenWith({}, "");
    dialogs.files.push_back(base + "a.html");
    add->click();

    ASSERT_EQ(dialogs.choosers.size(), 1u);
    const platform::FileChooserRequest& r = dialogs.choosers[0];
    EXPECT_TRUE(r.open);
    EXPECT_EQ(r.defaultExt, "htm;html;css;js;php;ico");
    EXPECT_EQ(r.initialName, "*.htm;*.html;*.css;*.js;*.php;*.ico");
    EXPECT_EQ(r.folder, base);
    // The demand that the file exists is made of the chooser. Here a.html is not on disk, and the
    // form still lists the answer as it came.
    EXPECT_TRUE(r.fileMustExist);
    ASSERT_EQ(r.filters.size(), 1u);
    EXPECT_EQ(r.filters[0].description, "html,css,js file(*.html)");
    EXPECT_EQ(r.filters[0].patterns, "*.htm;*.html;*.css;*.js;*.php;*.ico");
    EXPECT_TRUE(run->isEnabled());
}

TEST_F(ConversionFormTest, AddOfTheBaseFolderItselfStoresNothingButStillMarksModified)
{
    OpenWith({}, "");
    dialogs.files.push_back(base);
    add->click();
    EXPECT_EQ(list->count(), 0);
    EXPECT_FALSE(run->isEnabled());
    // Nothing is left of the path once the base folder is taken off, so no file is stored, but the
    // handler ran to its end and set the flag.
    EXPECT_TRUE(doc.IsModified());
}

// A name holding '\\' would be stored as folders and read back as another
// file: it is refused, with the reason.
TEST_F(ConversionFormTest, ANameHoldingABackslashIsRefusedWithTheReason)
{
    // On Linux a backslash is an ordinary character in a file name, so such a file can really
    // exist.
    WriteFile("a\\b.css", "x");
    OpenWith({}, "");
    dialogs.files.push_back(base + "a\\b.css");
    dialogs.answers.push_back(Answer::Ok);
    add->click();
    EXPECT_EQ(list->count(), 0);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find(base + "a\\b.css: '\\' "), std::string::npos) << dialogs.messages[0].text;
    EXPECT_EQ(dialogs.messages[0].icon, Icon::Exclamation);

    // Browse applies the same rule to the header's name, and its refusal is the second message.
    dialogs.files.push_back(base + "a\\b.h");
    dialogs.answers.push_back(Answer::Ok);
    browse->click();
    EXPECT_EQ(output->text(), "");
    EXPECT_EQ(dialogs.messages.size(), 2u);
}

TEST_F(ConversionFormTest, TheSameFileAddedTwiceIsListedTwice)
{
    OpenWith({}, "");
    // One reply for each click; the form does not look for a name it already lists.
    dialogs.files = {base + "a.html", base + "a.html"};
    add->click();
    add->click();
    EXPECT_EQ(ListTexts(), (QStringList{"a.html", "a.html"}));
}

TEST_F(ConversionFormTest, AddWithTenListedIgnoresTheChoiceWithoutAWord)
{
    const std::vector<std::string> ten{"0.js", "1.js", "2.js", "3.js", "4.js", "5.js", "6.js", "7.js", "8.js", "9.js"};
    OpenWith(ten, "out.h");
    Select(3);
    dialogs.files.push_back(base + "a.html");
    add->click();

    // The chooser opens even though the list is full, and only its answer is dropped. The
    // selection and the modified flag therefore stay as they were.
    EXPECT_EQ(dialogs.choosers.size(), 1u);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(list->count(), 10);
    EXPECT_EQ(list->GetCurSel(), 3);
    EXPECT_EQ(doc.m_nFileCount, 10);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(ConversionFormTest, BrowseWithTenListedStillStoresTheHeader)
{
    const std::vector<std::string> ten{"0.js", "1.js", "2.js", "3.js", "4.js", "5.js", "6.js", "7.js", "8.js", "9.js"};
    OpenWith(ten, "out.h");
    dialogs.files.push_back(base + "inc/site.h");
    browse->click();

    // The limit of ten applies to source files only. The header has a field of its own and can
    // always be set.
    EXPECT_EQ(doc.m_strOutputFile, "inc\\site.h");
    EXPECT_EQ(output->text(), "inc\\site.h");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ConversionFormTest, BrowseAsksForAHeaderAndLeavesListAndButtonsAlone)
{
    OpenWith({"a.html", "b.css"}, "old.h");
    Select(1);
    dialogs.files.push_back(base + "site.h");
    browse->click();

    ASSERT_EQ(dialogs.choosers.size(), 1u);
    const platform::FileChooserRequest& r = dialogs.choosers[0];
    // This asks for a chooser that saves, where Add asks for one that opens.
    EXPECT_FALSE(r.open);
    EXPECT_EQ(r.defaultExt, "h");
    EXPECT_EQ(r.initialName, "*.h");
    EXPECT_EQ(r.folder, base);
    EXPECT_TRUE(r.fileMustExist);
    ASSERT_EQ(r.filters.size(), 1u);
    EXPECT_EQ(r.filters[0].description, "h file(*.h)");
    EXPECT_EQ(r.filters[0].patterns, "*.h");

    EXPECT_EQ(output->text(), "site.h");
    // Unlike Add, Browse does not fill the list again, so the selected row and the Remove button
    // survive.
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_TRUE(remove->isEnabled());
    EXPECT_TRUE(run->isEnabled());
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(ConversionFormTest, BrowseOfAPathNotLongerThanTheBaseKeepsTheHeaderButMarksModified)
{
    OpenWith({"a.html"}, "old.h");
    // setText does not count as editing by the user, so the document keeps "old.h". The form then
    // writes the document's value back over the text, even though the chosen path names no file.
    output->setText("typed but never edited");
    dialogs.files.push_back(base.substr(0, base.rfind('/', base.size() - 2)));
    browse->click();
    EXPECT_EQ(doc.m_strOutputFile, "old.h");
    EXPECT_EQ(output->text(), "old.h");
    EXPECT_TRUE(doc.IsModified());
}

// `browse` picks the button to press, and `modifiedBefore` is the flag's value at the start.
struct CancelCase {
    const char* name;
    bool browse;
    bool modifiedBefore;
};

void PrintTo(const CancelCase& c, std::ostream* os)
{
    *os << c.name;
}

class CancelTest : public WindowTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelTest, CancellingAChooserChangesNothing)
{
    const CancelCase& c = GetParam();
    OpenWith({"a.html"}, "old.h");
    Select(0);
    // With both starting values, the test shows that a cancel neither sets the flag nor clears it.
    doc.SetModifiedFlag(c.modifiedBefore);
    // An empty reply stands for a cancelled chooser.
    dialogs.files.push_back(std::nullopt);
    (c.browse ? browse : add)->click();

    EXPECT_EQ(dialogs.choosers.size(), 1u);
    EXPECT_EQ(ListTexts(), QStringList{"a.html"});
    EXPECT_EQ(list->GetCurSel(), 0);
    EXPECT_EQ(output->text(), "old.h");
    EXPECT_EQ(doc.m_strOutputFile, "old.h");
    EXPECT_EQ(doc.IsModified(), c.modifiedBefore);
}

INSTANTIATE_TEST_SUITE_P(Cases, CancelTest,
                         ::testing::Values(CancelCase{"AddUnmodified", false, false},
                                           CancelCase{"AddModified", false, true},
                                           CancelCase{"BrowseUnmodified", true, false},
                                           CancelCase{"BrowseModified", true, true}),
                         [](const ::testing::TestParamInfo<CancelCase>& row) { return std::string(row.param.name); });

TEST_F(ConversionFormTest, TypedOutputPathIsTheOneRunWrites)
{
    WriteFile("index.html", "<p>");
    OpenWith({"index.html"}, "old.h");
    output->setFocus();
    output->selectAll();
    // Real key presses count as editing, so the document follows the text, and its copy has the
    // '/' turned into '\\'.
    QTest::keyClicks(output, "out/typed.h");

    EXPECT_EQ(doc.m_strOutputFile, "out\\typed.h");
    EXPECT_TRUE(doc.IsModified());

    QDir().mkpath(Q(base + "out"));
    dialogs.answers.push_back(Answer::Ok);
    run->click();
    ASSERT_EQ(dialogs.texts(), std::vector<std::string>{"出力しました"});
    EXPECT_TRUE(QFile::exists(Q(base + "out/typed.h")));
    // Had Run used the name loaded from the settings, the header would have appeared here.
    EXPECT_FALSE(QFile::exists(Q(base + "old.h")));
}

// A header chosen in folders that do not exist yet: Run makes them, as
// orvane-convert does. A folder that cannot be made is the one the message
// names.
TEST_F(ConversionFormTest, RunMakesTheHeadersMissingFoldersOrNamesTheOneItCannotMake)
{
    WriteFile("index.html", "<p>");
    OpenWith({"index.html"}, "old.h");
    dialogs.files.push_back(base + "new/inc/site.h");
    // Neither "new" nor "inc" exists yet, and choosing the header does not make them; Run does.
    browse->click();
    EXPECT_EQ(doc.m_strOutputFile, "new\\inc\\site.h");
    dialogs.answers.push_back(Answer::Ok);
    run->click();
    ASSERT_EQ(dialogs.texts(), std::vector<std::string>{"出力しました"});
    EXPECT_FALSE(ReadFile("new/inc/site.h").empty());

    // A name longer than any folder's may be (not a matter of rights, which
    // root would pass).
    const std::string longFolder = base + "new/" + std::string(300, 'f');
    dialogs.files.push_back(longFolder + "/site.h");
    browse->click();
    dialogs.answers.push_back(Answer::Ok);
    run->click();
    ASSERT_EQ(dialogs.messages.size(), 2u);
    const platform::MessageRequest& failed = dialogs.messages[1];
    EXPECT_EQ(failed.icon, Icon::Stop);
    EXPECT_NE(failed.text.find(longFolder), std::string::npos) << failed.text;
    // The message must stop at the folder, so the header's own name may not appear in it.
    EXPECT_EQ(failed.text.find("site.h"), std::string::npos) << failed.text;
}

TEST_F(ConversionFormTest, RunWritesTheHeaderReportsItAndChangesNothingElse)
{
    WriteFile("index.html", "<p>");
    WriteFile("web/app.js", "f()");
    OpenWith({"index.html", "web\\app.js"}, "web\\site.h");
    // A row is selected so that the end of the test can show Run leaving the selection and the
    // Remove button alone.
    Select(0);
    dialogs.answers.push_back(Answer::Ok);
    run->click();

    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "出力しました");
    EXPECT_EQ(dialogs.messages[0].caption, "Orvane");
    // Success has the exclamation icon and a failed run the stop icon, so the two differ by more
    // than their text.
    EXPECT_EQ(dialogs.messages[0].icon, Icon::Exclamation);
    EXPECT_FALSE(ReadFile("web/site.h").empty());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(ListTexts(), (QStringList{"index.html", "web\\app.js"}));
    EXPECT_EQ(list->GetCurSel(), 0);
    EXPECT_TRUE(remove->isEnabled());
}

TEST_F(ConversionFormTest, RunWithAMissingSourceShowsItsMessageWithTheStopIcon)
{
    WriteFile("index.html", "<p>");
    OpenWith({"index.html", "web\\missing.js"}, "site.h");
    dialogs.answers.push_back(Answer::Ok);
    run->click();

    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The message gives the full path with '/', although the list stores the name with '\\'.
    EXPECT_EQ(dialogs.messages[0].text, base + "web/missing.js が見つかりませんでした。");
    EXPECT_EQ(dialogs.messages[0].icon, Icon::Stop);
    EXPECT_EQ(dialogs.messages[0].caption, "Orvane");
    // The first source exists and could have been converted, yet one missing source means no
    // header at all.
    EXPECT_FALSE(QFile::exists(Q(base + "site.h")));
    EXPECT_TRUE(platform::QtWindow(*frame)->isVisible());
}

TEST_F(ConversionFormTest, UnknownBaseFolderLoadsNothingAndStoresFullPaths)
{
    // A valid settings file lies in the temporary folder, but the form is given an empty base
    // folder, so it must neither load this file nor report one missing.
    WriteFile("setting.orvd", SettingsBytes({"a.html"}, "out.h"));
    OpenWithBase("");

    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(doc.GetTitle(), "");
    EXPECT_EQ(folder->text(), " 対象パス ");

    dialogs.files = {std::string("/srv/web/a.html"), std::string("/srv/inc/site.h")};
    add->click();
    browse->click();
    // With no base folder there is nothing to shorten by: the whole path is stored, each '/' as
    // '\\'.
    EXPECT_EQ(ListTexts(), QStringList{"\\srv\\web\\a.html"});
    EXPECT_EQ(doc.m_strOutputFile, "\\srv\\inc\\site.h");
}

// Only a damaged settings file can hold a count outside 0..10 (the loader
// refuses one); the form must still never reach past the ten slots.
class CountOutOfRangeTest : public WindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(CountOutOfRangeTest, NeitherListingNorAddingNorRemovingReachesPastTheSlots)
{
    // An empty base folder loads no settings, so the test can set the slots and the count
    // directly, past the loader's check.
    OpenWithBase("");
    for (int i = 0; i < 10; ++i)
        doc.m_strFile[static_cast<std::size_t>(i)] = std::to_string(i) + ".js";
    doc.m_nFileCount = GetParam();
    view->RefreshFileList();
    // A negative count lists nothing, and one above ten stops at the ten slots.
    EXPECT_EQ(list->count(), GetParam() < 0 ? 0 : 10);

    dialogs.files.push_back(std::string("/srv/a.html"));
    add->click();
    // Both directions are refused: neither a count below 0 nor one above 10 may be used as the
    // place for the new name.
    EXPECT_EQ(doc.m_nFileCount, GetParam());
    // With a negative count there is no row to select, so removing is tried only for the large
    // counts, on the last slot.
    if (list->count() > 0) {
        Select(9);
        remove->click();
        EXPECT_EQ(doc.m_nFileCount, GetParam());
    }
}

// The values just outside the range, then the largest and smallest int, where adding or
// subtracting one would overflow. The smallest is written as a subtraction because 0x80000000
// would not be an int.
INSTANTIATE_TEST_SUITE_P(Counts, CountOutOfRangeTest, ::testing::Values(-1, 11, 0x7FFFFFFF, -0x7FFFFFFF - 1));

}  // namespace
