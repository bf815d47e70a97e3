// A failed Open or drop in the real window: the form goes on showing the
// list it showed, and Run and Save work on exactly that list.

#include "window_fixture.h"
#include "platform/qt/qt_windows.h"

#include "core/path_rules.h"
#include "platform/framework_ids.h"
#include "platform/single_doc_template.h"
#include "platform/win_app.h"
#include "scoped_env.h"

#include <QMimeData>
#include <QUrl>

namespace {

using platform::Answer;

// The program's document template over the real document, frame and form,
// on a temporary base folder.
class FormApp : public platform::CWinApp {
public:
    explicit FormApp(const std::string& base)
    {
        SetRegistryKey("orvane-tests");
        LoadStdProfileSettings(10);
        auto docTemplate = std::make_unique<platform::CSingleDocTemplate>(
            IDR_MAINFRAME, [] { return std::make_unique<COrvaneDoc>(); }, [] { return std::make_unique<CMainFrame>(); },
            [base] { return new COrvaneView(base); });
        docTemplate->SetDefaultFolder(base);
        AddDocTemplate(std::move(docTemplate));
    }
    COrvaneDoc& Doc() const { return *static_cast<COrvaneDoc*>(GetDocTemplate()->GetDocument()); }
};

class FailedOpenTest : public gui_test::WindowTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(config_.isValid() && data_.isValid());
        std::vector<std::string> names;
        for (const auto& [name, bytes] : kSources) {
            names.push_back(name);
            WriteFile(core::ToFileName("", name), bytes);
        }
        settings_ = testfiles::SettingsBytes(names, "site.h");
        WriteFile("setting.orvd", settings_);
        // A file cut short: a count of two and two names, then a name of five
        // bytes that ends after three.
        WriteFile("bad.orvd",
                  std::string("\x02\x00\x00\x00\x06"
                              "a.html\x06"
                              "b.html\x05"
                              "c.c",
                              22));
        WriteFile("a.html", "a");
        WriteFile("b.html", "b");

        app_.OnFileNew();
        ASSERT_NE(platform::QtWindow(*app_.m_pMainWnd), nullptr);
        QApplication::processEvents();
        list = platform::DialogControl<platform::ListBoxWidget>(platform::QtWindow(*app_.m_pMainWnd), IDC_LIST_FILES);
        run = platform::DialogControl<QPushButton>(platform::QtWindow(*app_.m_pMainWnd), IDC_BUTTON_RUN);
        output = platform::DialogControl<QLineEdit>(platform::QtWindow(*app_.m_pMainWnd), IDC_EDIT_OUTPUT);
        ASSERT_TRUE(list && run && output);
        ASSERT_EQ(ListTexts(), Shown());
        header_ = RunHeader();
        ASSERT_NE(header_.find("site_favicon_ico"), std::string::npos);
    }

    QStringList Shown() const { return {"index.html", "style.css", "web\\app.js", "favicon.ico"}; }

    // Presses Run and gives the header it wrote.
    std::string RunHeader()
    {
        QFile::remove(QFile::decodeName(QByteArray::fromStdString(base + "site.h")));
        dialogs.answers.push_back(Answer::Ok);
        run->click();
        EXPECT_EQ(dialogs.texts().back(), "出力しました");
        return ReadFile("site.h");
    }

    // The form, the document, the caption and what Run writes are as at the start.
    void ExpectAsBefore(const std::string& pathName)
    {
        EXPECT_EQ(dialogs.texts().back(), "予期しないファイル形式です。");
        EXPECT_EQ(ListTexts(), Shown());
        EXPECT_EQ(output->text(), "site.h");
        const COrvaneDoc& document = app_.Doc();
        EXPECT_EQ(document.m_nFileCount, 4);
        EXPECT_EQ(document.m_strOutputFile, "site.h");
        EXPECT_EQ(document.GetPathName(), pathName);
        EXPECT_EQ(document.GetTitle(), pathName.empty() ? "setting.orvd" : "saved.orvd");
        EXPECT_FALSE(document.IsModified());
        EXPECT_EQ(platform::QtWindow(*app_.m_pMainWnd)->windowTitle().toStdString(), "Orvane - " + document.GetTitle());
        EXPECT_EQ(RunHeader(), header_);
    }

    void Drop(const std::string& file)
    {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(file)))});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(platform::QtWindow(*app_.m_pMainWnd), &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(platform::QtWindow(*app_.m_pMainWnd), &drop);
        EXPECT_TRUE(drop.isAccepted());
    }

    const std::vector<std::pair<std::string, std::string>> kSources = {
        {"index.html", "<p>"}, {"style.css", "p{}"}, {"web\\app.js", "f()"}, {"favicon.ico", std::string("\0\1", 2)}};

    QTemporaryDir config_;
    QTemporaryDir data_;
    testfiles::ScopedEnv configHome_{"XDG_CONFIG_HOME", QFile::encodeName(config_.path()).toStdString()};
    testfiles::ScopedEnv dataHome_{"XDG_DATA_HOME", QFile::encodeName(data_.path()).toStdString()};
    FormApp app_{base};
    std::string settings_;
    std::string header_;
};

TEST_F(FailedOpenTest, RunAndSaveUseTheListTheFormShows)
{
    dialogs.files.push_back(base + "bad.orvd");
    dialogs.answers.push_back(Answer::Ok);
    app_.m_pMainWnd->OnCommand(ID_FILE_OPEN);
    ExpectAsBefore("");

    // Save asks for the name, proposing the settings file, and writes the
    // list shown.
    dialogs.files.push_back(base + "saved.orvd");
    app_.m_pMainWnd->OnCommand(ID_FILE_SAVE);
    EXPECT_EQ(dialogs.choosers.back().initialName, base + "setting.orvd");
    EXPECT_EQ(ReadFile("saved.orvd"), settings_);

    // A failed drop, now that the list came from a file of its own: Save
    // writes the list shown to that file, without asking.
    dialogs.answers.push_back(Answer::Ok);
    Drop(base + "bad.orvd");
    ExpectAsBefore(base + "saved.orvd");
    WriteFile("saved.orvd", "changed meanwhile");
    const std::size_t choosers = dialogs.choosers.size();
    app_.m_pMainWnd->OnCommand(ID_FILE_SAVE);
    EXPECT_EQ(dialogs.choosers.size(), choosers);
    EXPECT_EQ(ReadFile("saved.orvd"), settings_);
}

}  // namespace
