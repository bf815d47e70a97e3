#pragma once
// The real main window with the form, built as the program builds it, on a
// temporary base folder. Dialogs are answered by FakeDialogs; the window is
// shown offscreen.

#include "app/about_dlg.h"
#include "platform/qt/qt_windows.h"
#include "doc/orvane_doc.h"
#include "fake_dialogs.h"
#include "frame/main_frame.h"
#include "platform/qt/dialog_controls.h"
#include "platform/qt/list_box_widget.h"
#include "platform/message_box.h"
#include "platform/strings.h"
#include "res/register_resources.h"
#include "res/resource.h"
#include "settings_bytes.h"
#include "test_files.h"
#include "view/orvane_view.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <memory>
#include <string>
#include <vector>

// Readable values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QSize& s, std::ostream* os)
{
    *os << s.width() << "x" << s.height();
}
inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << "(" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << ")";
}

namespace gui_test {

class WindowTest : public ::testing::Test {
protected:
    WindowTest()
    {
        res::RegisterResources();
        platform::SetAppName("Orvane");
        base = QFile::encodeName(dir.path()).toStdString() + "/";
    }

    // Writes `bytes` to `rel` under the base folder, making its folders.
    void WriteFile(const std::string& rel, const std::string& bytes) const
    {
        const std::string path = base + rel;
        QDir().mkpath(QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).path());
        testfiles::WriteFile(path, bytes);
    }

    std::string ReadFile(const std::string& rel) const { return testfiles::ReadFile(base + rel); }

    // Builds and shows the window; its initial update loads "setting.orvd"
    // from `baseDir` (the temporary folder unless given). Write the settings
    // file first, or queue the answer to the missing-file message.
    void Open() { OpenWithBase(base); }

    void OpenWithBase(const std::string& baseDir)
    {
        frame = std::make_unique<CMainFrame>();
        frame->Commands().Bind(ID_APP_ABOUT, [this] { OnAppAbout(frame.get()); });
        view = new COrvaneView(baseDir);
        frame->SetActiveView(view);
        frame->SetActiveDocument(&doc);
        frame->InitialUpdateFrame();
        // What the event loop does first: lays out the shown window.
        QApplication::processEvents();
        list = platform::DialogControl<platform::ListBoxWidget>(platform::QtWindow(*frame), IDC_LIST_FILES);
        add = platform::DialogControl<QPushButton>(platform::QtWindow(*frame), IDC_BUTTON_ADD);
        remove = platform::DialogControl<QPushButton>(platform::QtWindow(*frame), IDC_BUTTON_REMOVE);
        run = platform::DialogControl<QPushButton>(platform::QtWindow(*frame), IDC_BUTTON_RUN);
        browse = platform::DialogControl<QPushButton>(platform::QtWindow(*frame), IDC_BUTTON_BROWSE);
        output = platform::DialogControl<QLineEdit>(platform::QtWindow(*frame), IDC_EDIT_OUTPUT);
        folder = platform::DialogControl<QLabel>(platform::QtWindow(*frame), IDC_STATIC_FOLDER);
        ASSERT_TRUE(list && add && remove && run && browse && output && folder);
    }

    // Opens the window on a settings file that lists `files` and `out`.
    void OpenWith(const std::vector<std::string>& files, const std::string& out)
    {
        WriteFile("setting.orvd", testfiles::SettingsBytes(files, out));
        Open();
    }

    QStringList ListTexts() const
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }

    // Selects item `row` as the user does, with a click.
    void Select(int row) const
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }

    QTemporaryDir dir;
    std::string base;  // ends with '/'
    FakeDialogs dialogs;
    COrvaneDoc doc;
    std::unique_ptr<CMainFrame> frame;
    COrvaneView* view = nullptr;
    platform::ListBoxWidget* list = nullptr;
    QPushButton* add = nullptr;
    QPushButton* remove = nullptr;
    QPushButton* run = nullptr;
    QPushButton* browse = nullptr;
    QLineEdit* output = nullptr;
    QLabel* folder = nullptr;
};

}  // namespace gui_test
