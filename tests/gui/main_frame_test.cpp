// The main window: its style and size, caption, menu bar, toolbar, status
// bar, accelerator keys and bar toggles.

#include "window_fixture.h"
#include "platform/qt/qt_windows.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QWindow>

namespace {

using gui_test::WindowTest;

// The tests drive the real frame and form and reach the Qt widgets through platform::QtWindow,
// because frame and view are platform objects rather than widgets.
class MainFrameTest : public WindowTest {
protected:
    void SetUp() override { OpenWith({"index.html", "web\\app.js"}, "site.h"); }

    // Looks the bar up by its object name on every call. If the frame gave it another name, this
    // would return null and the callers, which don't check, would crash.
    QToolBar* toolBar() const { return platform::QtWindow(*frame)->findChild<QToolBar*>("toolBar"); }

    // The items of popup `index` of the menu bar: their texts, "-" for a
    // separator.
    QStringList MenuItems(int index) const
    {
        QStringList items;
        // The index must lie within the menu bar, 0 to 3 here, and the entry there must have a
        // popup: neither at() nor menu() is checked.
        for (const QAction* a : platform::QtWindow(*frame)->menuBar()->actions().at(index)->menu()->actions())
            items << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return items;
    }

    // Sends the Enter event straight to the button, so the real pointer plays no part. The action
    // must be on the toolbar, since widgetForAction gives null for others.
    void Hover(QAction* action) const
    {
        QWidget* button = toolBar()->widgetForAction(action);
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(button, &enter);
    }

    // Ends a Hover on the same action. Without it the prompt would stay in the pane and the next
    // check for the idle text would fail.
    void Leave(QAction* action) const
    {
        QWidget* button = toolBar()->widgetForAction(action);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button, &leave);
    }
};

TEST_F(MainFrameTest, CaptionIsTheFrameTitleAndTheDocumentTitle)
{
    EXPECT_EQ(platform::QtWindow(*frame)->windowTitle(), "Orvane - setting.orvd");
    // Only the document is told of the new title; the caption has to follow without a call on the
    // frame.
    doc.SetTitle("other.orvd");
    EXPECT_EQ(platform::QtWindow(*frame)->windowTitle(), "Orvane - other.orvd");
    // Qt's modified mark must not eat a title that contains it.
    doc.SetTitle("a[*]b.orvd");
    // Read from the native window handle because QWidget::windowTitle gives back the string as it
    // was set, while the handle has the title after Qt has resolved its [*] placeholder.
    EXPECT_EQ(platform::QtWindow(*frame)->windowHandle()->title(), "Orvane - a[*]b.orvd");
}

TEST_F(MainFrameTest, FrameHasItsIconAFixedSizeThatShowsTheWholeFormAndNoMaximizeBox)
{
    const Qt::WindowFlags flags = platform::QtWindow(*frame)->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    // The lists are compared element by element, so the order from largest to smallest counts as
    // well as the sizes.
    EXPECT_EQ(platform::QtWindow(*frame)->windowIcon().availableSizes(), (QList<QSize>{{48, 48}, {32, 32}, {16, 16}}));
    // Equal minimum and maximum sizes are what make the frame fixed; the next check adds that the
    // frame really has that size.
    EXPECT_EQ(platform::QtWindow(*frame)->minimumSize(), platform::QtWindow(*frame)->maximumSize());
    EXPECT_EQ(platform::QtWindow(*frame)->size(), platform::QtWindow(*frame)->minimumSize());

    auto* client = qobject_cast<QScrollArea*>(platform::QtWindow(*frame)->centralWidget());
    ASSERT_NE(client, nullptr);
    // A viewport exactly as large as the form means that no scroll bar takes up room and no part
    // of the form is cut off.
    EXPECT_EQ(client->viewport()->size(), platform::QtWindow(*view)->size());
    EXPECT_EQ(platform::QtWindow(*view)->pos(), QPoint(0, 0));
}

TEST_F(MainFrameTest, MenuBarHoldsTheFourPopupsWithTheirItemsInOrder)
{
    QStringList popups;
    for (const QAction* a : platform::QtWindow(*frame)->menuBar()->actions())
        popups << a->text();
    EXPECT_EQ(popups, (QStringList{"ファイル(&F)", "編集(&E)", "表示(&V)", "ヘルプ(&H)"}));
    // The texts are compared raw: a tab sets off the key name, and the ampersand in the trailing
    // brackets marks the access key.
    EXPECT_EQ(MenuItems(0), (QStringList{"新規作成\tCtrl+N(&N)", "開く...\tCtrl+O(&O)", "上書き保存\tCtrl+S(&S)",
                                         "名前を付けて保存(&A)...", "-", "最近使ったファイル", "-",
                                         "アプリケーションの終了(&X)"}));
    EXPECT_EQ(MenuItems(1), (QStringList{"元に戻す\tCtrl+Z(&U)", "-", "切り取り\tCtrl+X(&T)", "コピー\tCtrl+C(&C)",
                                         "貼り付け\tCtrl+V(&P)"}));
    EXPECT_EQ(MenuItems(2), (QStringList{"ツール バー(&T)", "ステータス バー(&S)"}));
    EXPECT_EQ(MenuItems(3), (QStringList{"バージョン情報 Orvane(&A)..."}));
    // The placeholder for recent files must sit in the File popup itself, not in a submenu of its
    // own.
    EXPECT_EQ(platform::QtWindow(*frame)->MenuOf(ID_FILE_MRU_FILE1), platform::QtWindow(*frame)->menuBar()->actions().at(0)->menu());
}

TEST_F(MainFrameTest, CommandsWithoutAHandlerAreDisabledAndBindingEnablesThemEverywhere)
{
    struct State {
        int id;
        bool enabled;
    };
    // New, Open, Save and Save As get their handlers with the start-up; the
    // Edit commands, print and the placeholder never do.
    const State states[] = {
        {ID_FILE_NEW, false},    {ID_FILE_OPEN, false},      {ID_FILE_SAVE, false},  {ID_FILE_SAVE_AS, false},
        {ID_FILE_MRU_FILE1, false}, {ID_EDIT_UNDO, false},   {ID_EDIT_CUT, false},   {ID_EDIT_COPY, false},
        {ID_EDIT_PASTE, false},  {ID_FILE_PRINT, false},     {ID_VIEW_TOOLBAR, true}, {ID_VIEW_STATUS_BAR, true},
        {ID_APP_ABOUT, true},
    };
    for (const State& s : states) {
        // An ASSERT, since the next line dereferences the action; the id is printed to show which
        // row of the table failed.
        ASSERT_NE(platform::QtWindow(*frame)->Action(s.id), nullptr) << s.id;
        EXPECT_EQ(platform::QtWindow(*frame)->Action(s.id)->isEnabled(), s.enabled) << s.id;
    }

    int news = 0;
    frame->Commands().Bind(ID_FILE_NEW, [&news] { ++news; });
    EXPECT_TRUE(platform::QtWindow(*frame)->Action(ID_FILE_NEW)->isEnabled());
    // Menu and toolbar share one QAction, so a single Bind has to enable the button too.
    EXPECT_TRUE(toolBar()->widgetForAction(platform::QtWindow(*frame)->Action(ID_FILE_NEW))->isEnabled());
    platform::QtWindow(*frame)->Action(ID_FILE_NEW)->trigger();
    EXPECT_EQ(news, 1);
    frame->Commands().Unbind(ID_FILE_NEW);
    EXPECT_FALSE(platform::QtWindow(*frame)->Action(ID_FILE_NEW)->isEnabled());
    // Triggering after Unbind must not reach the old handler, so the count stays at 1.
    platform::QtWindow(*frame)->Action(ID_FILE_NEW)->trigger();
    EXPECT_EQ(news, 1);
}

TEST_F(MainFrameTest, ToolbarHoldsTheTenSlotsWithTheirTipsAndPrompts)
{
    struct Slot {
        int id;  // 0: separator
        const char* tip;
        const char* prompt;
    };
    // The rows stand in toolbar order and are matched by index. An id of 0 marks a separator, for
    // which tip and prompt are not compared.
    const Slot expected[] = {
        {ID_FILE_NEW, "新規ファイル", "新規にファイルを作成"},
        {ID_FILE_OPEN, "開く", "既存のファイルを開く"},
        {ID_FILE_SAVE, "保存", "作業中のファイルを上書きして保存"},
        {0, "", ""},
        {ID_EDIT_CUT, "切り取り", "選択範囲を切り取ってクリップボードに保存"},
        {ID_EDIT_COPY, "保存", "選択範囲をコピーしてクリップボードに保存"},
        {ID_EDIT_PASTE, "貼り付け", "クリップボードの内容を貼り付け"},
        {0, "", ""},
        {ID_FILE_PRINT, "", ""},
        {ID_APP_ABOUT, "バージョン情報", "プログラム情報、バージョン、著作権を表示します。"},
    };
    const QList<QAction*> actions = toolBar()->actions();
    // Has to be an ASSERT: the loop indexes both lists up to 9, and a shorter toolbar would be
    // read past its end.
    ASSERT_EQ(actions.size(), 10);
    for (int i = 0; i < 10; ++i) {
        const Slot& s = expected[i];
        if (s.id == 0) {
            EXPECT_TRUE(actions[i]->isSeparator()) << i;
            continue;
        }
        // Compares pointers, not texts: the button must be the very action the frame hands out for
        // the id, or enabling and check marks could drift apart.
        EXPECT_EQ(actions[i], platform::QtWindow(*frame)->Action(s.id)) << i;
        // QAction falls back to its text when the tip is empty, so the empty tip expected for
        // Print also requires an action without text.
        EXPECT_EQ(actions[i]->toolTip(), QString::fromUtf8(s.tip)) << i;
        EXPECT_EQ(actions[i]->statusTip(), QString::fromUtf8(s.prompt)) << i;
        EXPECT_FALSE(actions[i]->icon().isNull()) << i;
        EXPECT_FALSE(actions[i]->isIconVisibleInMenu()) << i;
    }
    EXPECT_EQ(toolBar()->iconSize(), QSize(16, 15));
}

TEST_F(MainFrameTest, ToolbarDocksAtTheTopAndMayMoveToAnyEdgeOrFloat)
{
    QToolBar* bar = toolBar();
    EXPECT_EQ(platform::QtWindow(*frame)->toolBarArea(bar), Qt::TopToolBarArea);
    EXPECT_TRUE(bar->isMovable());
    EXPECT_TRUE(bar->isFloatable());
    EXPECT_EQ(bar->allowedAreas(), Qt::AllToolBarAreas);

    // Docked at the left, the form keeps its size and gets scroll bars.
    const QSize before = platform::QtWindow(*frame)->size();
    // Adding a bar that the window already holds moves it. The layout is only settled once the
    // events have been processed.
    platform::QtWindow(*frame)->addToolBar(Qt::LeftToolBarArea, bar);
    QApplication::processEvents();
    EXPECT_EQ(platform::QtWindow(*frame)->size(), before);
    EXPECT_EQ(platform::QtWindow(*view)->size(), QSize(508, 350));
}

TEST_F(MainFrameTest, StatusBarShowsReadyThePromptOfAHighlightedCommandAndBlankLockKeys)
{
    EXPECT_EQ(frame->PaneText(0), "レディ");
    // Offscreen there is no X keyboard to read the lock keys from.
    EXPECT_EQ(frame->PaneText(1), "");
    EXPECT_EQ(frame->PaneText(2), "");
    EXPECT_EQ(frame->PaneText(3), "");

    // A highlighted menu item: Exit's prompt keeps its backslash.
    platform::QtWindow(*frame)->Action(ID_APP_EXIT)->showStatusText(platform::QtWindow(*frame)->menuBar());
    EXPECT_EQ(frame->PaneText(0), "アプリケーションを終了し、ファイルの保存を指示\\終了");
    // Qt reports the end of a highlight as a status tip with empty text, and the pane must then go
    // back to its idle text rather than turn blank.
    QStatusTipEvent none{QString()};
    QApplication::sendEvent(platform::QtWindow(*frame)->menuBar(), &none);
    EXPECT_EQ(frame->PaneText(0), "レディ");

    // A disabled menu item shows its prompt as well, in the open menu.
    QMenu* edit = platform::QtWindow(*frame)->menuBar()->actions().at(1)->menu();
    // The popup is really opened here, because a disabled item has to show its prompt through the
    // menu's own highlighting.
    platform::QtWindow(*frame)->menuBar()->setActiveAction(edit->menuAction());
    edit->setActiveAction(platform::QtWindow(*frame)->Action(ID_EDIT_CUT));
    EXPECT_EQ(frame->PaneText(0), "選択範囲を切り取ってクリップボードに保存");
    edit->hide();
    EXPECT_EQ(frame->PaneText(0), "レディ");

    // A toolbar button under the pointer, disabled or not.
    Hover(platform::QtWindow(*frame)->Action(ID_EDIT_COPY));
    EXPECT_EQ(frame->PaneText(0), "選択範囲をコピーしてクリップボードに保存");
    Leave(platform::QtWindow(*frame)->Action(ID_EDIT_COPY));
    EXPECT_EQ(frame->PaneText(0), "レディ");

    // Print has no string: an empty pane while the pointer rests on it.
    Hover(platform::QtWindow(*frame)->Action(ID_FILE_PRINT));
    // Print's prompt is empty, as is the tip that ended the highlight above, yet here the pane
    // must be blank and there idle. The text alone therefore cannot decide what the pane shows.
    EXPECT_EQ(frame->PaneText(0), "");
    Leave(platform::QtWindow(*frame)->Action(ID_FILE_PRINT));
    EXPECT_EQ(frame->PaneText(0), "レディ");
}

TEST_F(MainFrameTest, ViewCommandsToggleTheirBarsWithCheckMarks)
{
    struct Toggle {
        int id;
        QWidget* bar;
    };
    const Toggle toggles[] = {{ID_VIEW_TOOLBAR, toolBar()}, {ID_VIEW_STATUS_BAR, platform::QtWindow(*frame)->statusBar()}};
    // The fixed frame fits what it shows: a hidden bar leaves no empty
    // strip, and the form keeps its size and place.
    const QSize full = platform::QtWindow(*frame)->size();
    const QSize form = platform::QtWindow(*view)->size();
    for (const Toggle& t : toggles) {
        QAction* action = platform::QtWindow(*frame)->Action(t.id);
        // Brings the check marks up to date before they are first read. After the triggers below
        // there is no such call, so they must follow by themselves.
        frame->UpdateCommandUI();
        EXPECT_TRUE(action->isCheckable());
        EXPECT_TRUE(action->isChecked());
        // Taken while the bar is still visible, as this is the height the frame must lose. The
        // width must not change.
        const int height = t.bar->height();
        action->trigger();
        QApplication::processEvents();
        EXPECT_FALSE(t.bar->isVisible());
        EXPECT_FALSE(action->isChecked());
        EXPECT_EQ(platform::QtWindow(*frame)->size(), full - QSize(0, height));
        EXPECT_EQ(platform::QtWindow(*frame)->minimumSize(), platform::QtWindow(*frame)->maximumSize());
        EXPECT_EQ(platform::QtWindow(*view)->size(), form);
        EXPECT_EQ(platform::QtWindow(*frame)->centralWidget()->size(), platform::QtWindow(*frame)->centralWidget()->sizeHint());
        action->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(t.bar->isVisible());
        EXPECT_TRUE(action->isChecked());
        // The full size must be back before the next round, which measures its own loss against
        // the same value.
        EXPECT_EQ(platform::QtWindow(*frame)->size(), full);
    }
    EXPECT_EQ(platform::QtWindow(*frame)->toolBarArea(toolBar()), Qt::TopToolBarArea);
}

// Every key of the accelerator table, with the output path box focused: the
// commands have no handler, so nothing may be copied, cut, pasted or undone.
TEST_F(MainFrameTest, AcceleratorKeysOfDisabledCommandsDoNothingInTheOutputBox)
{
    const QKeyCombination keys[] = {
        Qt::CTRL | Qt::Key_C,         Qt::CTRL | Qt::Key_V,      Qt::CTRL | Qt::Key_X,
        Qt::CTRL | Qt::Key_Z,         Qt::ALT | Qt::Key_Backspace, Qt::SHIFT | Qt::Key_Delete,
        Qt::CTRL | Qt::Key_Insert,    Qt::SHIFT | Qt::Key_Insert, QKeyCombination(Qt::Key_F6),
        Qt::SHIFT | Qt::Key_F6,       Qt::CTRL | Qt::Key_N,      Qt::CTRL | Qt::Key_O,
        Qt::CTRL | Qt::Key_S,
    };
    // Key clicks only go through focus and shortcut handling as for a user once the window is
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(platform::QtWindow(*frame)));
    // A known clipboard text exposes both directions: a copy or cut would replace "clip", and a
    // paste would put it into the box.
    QApplication::clipboard()->setText("clip");
    output->setFocus();
    output->setText("abc");
    output->selectAll();
    // Typing over the selected "abc" leaves "d" and an undo step, so that a stray Ctrl+Z would
    // have something to bring back.
    QTest::keyClick(output, Qt::Key_D);  // an ordinary key still types
    ASSERT_EQ(output->text(), "d");
    // Cut, copy and delete act on a selection only; without one those keys would do nothing anyway
    // and the loop would prove little.
    output->selectAll();

    for (const QKeyCombination k : keys) {
        QTest::keyClick(output, k.key(), k.keyboardModifiers());
        EXPECT_EQ(output->text(), "d") << k.toCombined();
        EXPECT_EQ(QApplication::clipboard()->text(), "clip") << k.toCombined();
    }
    // The typed letter has reached the document, and none of the keys changed it afterwards.
    EXPECT_EQ(doc.m_strOutputFile, "d");

    // The list box would copy its current item.
    list->setFocus();
    Select(0);
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "clip");
}

TEST_F(MainFrameTest, AcceleratorKeyRunsItsBoundCommandOnlyWithItsExactModifiers)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(platform::QtWindow(*frame)));
    int opened = 0;
    frame->Commands().Bind(ID_FILE_OPEN, [&opened] { ++opened; });
    output->setFocus();
    QTest::keyClick(output, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(opened, 1);
    // Neither combination may match Ctrl+O: the first has a modifier too many, the second a
    // different one. The count stays at 1.
    QTest::keyClick(output, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(output, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(opened, 1);
}

TEST_F(MainFrameTest, CloseAsksTheSavePromptAndDropsHandLocalFilesOn)
{
    doc.SetModifiedFlag(true);
    // Answers the prompt that close() brings up for a modified document. Cancel must keep the
    // window open, which the rest of the test also relies on.
    dialogs.answers.push_back(platform::Answer::Cancel);
    EXPECT_FALSE(platform::QtWindow(*frame)->close());
    EXPECT_TRUE(platform::QtWindow(*frame)->isVisible());

    std::vector<std::string> dropped;
    frame->OnDropFiles([&dropped](const std::vector<std::string>& files) { dropped = files; });
    QMimeData mime;
    // The middle URL is not a local file: it must be left out of the list, while the other two
    // keep their order.
    mime.setUrls({QUrl::fromLocalFile("/srv/a.orvd"), QUrl("https://example.org/b.orvd"),
                  QUrl::fromLocalFile("/srv/c.orvd")});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(platform::QtWindow(*frame), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(platform::QtWindow(*frame), &drop);
    EXPECT_EQ(dropped, (std::vector<std::string>{"/srv/a.orvd", "/srv/c.orvd"}));

    // With the flag cleared, close() has nothing to ask, which matters because the only queued
    // answer has been used up.
    doc.SetModifiedFlag(false);
    EXPECT_TRUE(platform::QtWindow(*frame)->close());
}

}  // namespace
