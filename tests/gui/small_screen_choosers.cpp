// The file choosers on a small screen at scale 2: a 1280x1024 screen that
// Qt lays out as 640x512. The scale and the screen must be set before the
// QApplication exists, so these tests have their own runner.

#include "platform/qt/qt_dialogs.h"
#include "res/locale_resources.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

namespace {

struct ChooserCase {
    const char* name;
    bool open;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case is reported as Open or
// Save rather than as raw bytes.
void PrintTo(const ChooserCase& c, std::ostream* os)
{
    *os << c.name;
}

class SmallScreenChooser : public ::testing::TestWithParam<ChooserCase> {};

// A rectangle on the screen, for messages.
std::string Text(const QRect& r)
{
    // The whole screen reads as "(0, 0, 640x512)".
    return "(" + std::to_string(r.x()) + ", " + std::to_string(r.y()) + ", " + std::to_string(r.width()) + "x"
        + std::to_string(r.height()) + ")";
}

TEST_P(SmallScreenChooser, FitsTheScreenWithItsButtonsOnIt)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // 1280x1024 divided by the scale of 2. This stops the test early if the settings made in main
    // did not take effect, since the checks below would then prove nothing.
    ASSERT_EQ(screen.size(), QSize(640, 512));
    QWidget window;
    window.resize(600, 400);
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);

    platform::FileChooserRequest request;
    request.open = GetParam().open;
    request.filters = {{"html,css,js file(*.html)", "*.htm;*.html;*.css;*.js;*.php;*.ico"}};
    bool inspected = false;
    // The chooser is modal: look at it once it shows, then cancel it.
    QTimer::singleShot(0, [&] {
        // Runs inside the chooser's own event loop, while ChooseFile below is still waiting, so
        // the references captured from the test body are still alive.
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        inspected = true;
        // Includes the window's frame, where geometry() would cover only the contents.
        const QRect frame = dialog->frameGeometry();
        EXPECT_TRUE(screen.contains(frame)) << Text(frame);
        const auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
        ASSERT_NE(buttons, nullptr);
        ASSERT_EQ(buttons->buttons().size(), 2);
        for (const QAbstractButton* button : buttons->buttons()) {
            // A button's own position is relative to its parent, so its corner is mapped to global
            // coordinates before it is compared with the screen.
            const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
            EXPECT_TRUE(button->isVisible());
            EXPECT_TRUE(screen.contains(onScreen)) << button->text().toStdString() << " " << Text(onScreen);
        }
        // Ends the modal loop, so ChooseFile returns with no file chosen.
        dialog->reject();
    });
    EXPECT_EQ(platform::QtDialogs().ChooseFile(request), std::nullopt);
    // An empty result alone would not show that the checks above ran on a chooser.
    EXPECT_TRUE(inspected);
}

INSTANTIATE_TEST_SUITE_P(Types, SmallScreenChooser,
                         ::testing::Values(ChooserCase{"Open", true}, ChooserCase{"Save", false}),
                         [](const ::testing::TestParamInfo<ChooserCase>& row) { return std::string(row.param.name); });

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    const std::string config = dir.path().toStdString() + "/screens.json";
    // The unnamed stream closes at the end of this statement, so the file is complete before
    // QApplication starts the platform plugin that reads it.
    std::ofstream(config) << R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1280, "height": 1024,)"
                             R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QByteArray::fromStdString(config));
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    res::InstallLocaleResources();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
