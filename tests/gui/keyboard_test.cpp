// The form as a keyboard user meets it: where the focus is, where Tab takes
// it, and what Return and the keypad's Enter press.

#include "window_fixture.h"
#include "platform/qt/qt_windows.h"

namespace {

using gui_test::WindowTest;

class KeyboardTest : public WindowTest {
protected:
    void OpenActive()
    {
        OpenWith({"a.htm", "b.htm", "c.htm"}, "out.h");
        ASSERT_TRUE(QTest::qWaitForWindowActive(platform::QtWindow(*frame)));
    }

    // The widgets that Tab (or Shift+Tab) visits from the list, up to and
    // including the first one met twice.
    QList<QWidget*> Cycle(Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QList<QWidget*> visited;
        list->setFocus();
        visited << QApplication::focusWidget();
        while (visited.size() < 12) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
            visited << QApplication::focusWidget();
            if (visited.count(visited.last()) > 1)
                break;
        }
        return visited;
    }
};

TEST_F(KeyboardTest, TheListHasTheFocusAtStartAndAfterNew)
{
    OpenActive();
    EXPECT_EQ(QApplication::focusWidget(), list);
    // Down selects in the list at once.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_FALSE(list->selectedItems().isEmpty());
    EXPECT_TRUE(remove->isEnabled());

    // New with the focus on a control that the refresh disables: Remove.
    remove->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), remove);
    frame->InitialUpdateFrame();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(platform::QtWindow(*view)->isAncestorOf(focus) && focus->isVisible() && focus->isEnabled());
}

TEST_F(KeyboardTest, ActivationAndNewGiveTheFocusBackToTheControlThatHadItLast)
{
    OpenActive();
    output->setFocus();

    // Another window comes and goes.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    platform::QtWindow(*frame)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(platform::QtWindow(*frame)));
    EXPECT_EQ(QApplication::focusWidget(), output);

    // New, with the focus taken out of the form meanwhile.
    platform::QtWindow(*frame)->setFocus();
    frame->InitialUpdateFrame();
    EXPECT_EQ(QApplication::focusWidget(), output);
}

TEST_F(KeyboardTest, TabVisitsExactlyTheFormsTabStopsInTemplateOrder)
{
    OpenActive();
    EXPECT_EQ(Cycle(), (QList<QWidget*>{list, add, output, run, browse, list}));
    EXPECT_EQ(Cycle(Qt::ShiftModifier), (QList<QWidget*>{list, browse, run, output, add, list}));

    Select(0);
    ASSERT_TRUE(remove->isEnabled());
    EXPECT_EQ(Cycle(), (QList<QWidget*>{list, add, remove, output, run, browse, list}));
}

TEST_F(KeyboardTest, ReturnAndEnterPressTheFocusedButtonOnly)
{
    OpenActive();
    // Browse opens its chooser; the cancelled chooser changes nothing.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        const std::size_t before = dialogs.choosers.size();
        dialogs.files.push_back(std::nullopt);
        browse->setFocus();
        QTest::keyClick(browse, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        ASSERT_EQ(dialogs.choosers.size(), before + 1) << key;
    }

    // On the list, the output box or with a modifier, nothing is pressed.
    Select(0);
    output->setFocus();
    QTest::keyClick(output, Qt::Key_Return);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
    run->setFocus();
    QTest::keyClick(run, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(dialogs.choosers.size() == 2 && dialogs.messages.empty());
    EXPECT_FALSE(testfiles::Exists(base + "out.h"));

    // Run, focused, runs.
    WriteFile("a.htm", "A");
    WriteFile("b.htm", "B");
    WriteFile("c.htm", "C");
    dialogs.answers.push_back(platform::Answer::Ok);
    run->setFocus();
    QTest::keyClick(run, Qt::Key_Return);
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"出力しました"});
    EXPECT_TRUE(testfiles::Exists(base + "out.h"));
}

}  // namespace
