// The About box: opened from the Help menu and the toolbar, modal over the
// main window, ended by OK, Enter, Escape or the close box.

#include "window_fixture.h"
#include "platform/qt/qt_windows.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QToolBar>

#include <functional>

namespace {

using gui_test::WindowTest;

// Opens the About box through its action, reads it while it is open and ends it in one of four
// ways. Triggering the action does not return until the box is closed, so the work on the box is
// queued beforehand with a zero timer, which fires in the box's own event loop. That callback
// copies what it sees into locals and then calls the Ending's function; the expectations run
// afterwards.
struct Ending {
    const char* name;
    std::function<void(QDialog&)> end;
};

void PrintTo(const Ending& e, std::ostream* os)
{
    *os << e.name;
}

class AboutBoxTest : public WindowTest, public ::testing::WithParamInterface<Ending> {
protected:
    void SetUp() override { OpenWith({}, ""); }
};

TEST_P(AboutBoxTest, ShowsModallyWithItsTextsAndEnds)
{
    QStringList labels;
    QString caption;
    QString ok;
    bool modal = false;
    bool ended = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // This returns from the callback only. The locals then keep their initial values, and the
        // expectations below fail as well.
        ASSERT_NE(box, nullptr);
        modal = box->isModal() && box->parentWidget() == platform::QtWindow(*frame);
        caption = box->windowTitle();
        // A label with a picture has no text to compare and is noted as "<icon>", so the number
        // and order of the labels are checked too.
        for (const QLabel* label : box->findChildren<QLabel*>())
            labels << (label->pixmap().isNull() ? label->text() : QStringLiteral("<icon>"));
        auto* button = platform::DialogControl<QPushButton>(box, IDOK);
        // Stays empty unless OK is the default button, which is the one that Enter presses.
        if (button != nullptr && button->isDefault())
            ok = button->text();
        GetParam().end(*box);
    });
    // Through the toolbar's button, which shares the Help item's action.
    QToolBar* bar = platform::QtWindow(*frame)->findChild<QToolBar*>("toolBar");
    EXPECT_EQ(bar->actions().last(), platform::QtWindow(*frame)->Action(ID_APP_ABOUT));
    platform::QtWindow(*frame)->Action(ID_APP_ABOUT)->trigger();
    // Read once trigger() has returned, when no modal widget may be left.
    ended = QApplication::activeModalWidget() == nullptr;

    EXPECT_TRUE(modal);
    EXPECT_EQ(caption, "バージョン情報 Orvane");
    EXPECT_EQ(labels, (QStringList{"<icon>", "Orvane, Version 1.0", "Copyright (C) 2026"}));
    EXPECT_EQ(ok, "OK");
    EXPECT_TRUE(ended);
    EXPECT_TRUE(platform::QtWindow(*frame)->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Endings, AboutBoxTest,
    ::testing::Values(
        Ending{"OkButton", [](QDialog& box) { platform::DialogControl<QPushButton>(&box, IDOK)->click(); }},
        Ending{"Enter", [](QDialog& box) { QTest::keyClick(&box, Qt::Key_Return); }},
        Ending{"Escape", [](QDialog& box) { QTest::keyClick(&box, Qt::Key_Escape); }},
        Ending{"CloseBox", [](QDialog& box) { box.close(); }}),
    [](const ::testing::TestParamInfo<Ending>& row) { return std::string(row.param.name); });

}  // namespace
