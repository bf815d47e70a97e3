#pragma once
// A small application on the platform for the template, File-command and
// start-up tests: the real document class, a plain frame with a File menu,
// and a view whose initial update reloads "setting.orvd" from a base folder
// as the form does. Every folder it touches is temporary: the base folder,
// the profile's configuration folder and the data folder.

#include "doc/orvane_doc.h"
#include "platform/qt/qt_windows.h"
#include "fake_dialogs.h"
#include "platform/document.h"
#include "platform/frame_window.h"
#include "platform/framework_ids.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/recent_file_list.h"
#include "platform/resources.h"
#include "platform/single_doc_template.h"
#include "platform/strings.h"
#include "platform/view.h"
#include "platform/win_app.h"
#include "res/register_resources.h"
#include "res/resource.h"
#include "res/resource_tables.h"
#include "scoped_env.h"
#include "settings_bytes.h"
#include "test_files.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace harness {

inline const char kKey[] = "アプリケーション ウィザードで生成されたローカル アプリケーション";

// The form's part that the File commands rely on: its initial update loads
// the settings file from the base folder and names the document after it.
class SettingsView : public platform::CView {
public:
    SettingsView(std::string baseDir, int& updates) : m_strBaseDir(std::move(baseDir)), m_updates(updates) {}
    void OnInitialUpdate() override
    {
        ++m_updates;
        if (m_strBaseDir.empty())
            return;
        GetDocument()->OnOpenDocument(m_strBaseDir + "setting.orvd");
        GetDocument()->SetTitle("setting.orvd");
    }

private:
    std::string m_strBaseDir;
    int& m_updates;
};

// A document whose saves fail after creating the file they write.
class FailingSaveDoc : public COrvaneDoc {
public:
    bool OnSaveDocument(const std::string& path) override
    {
        testfiles::WriteFile(path, "partial");
        return false;
    }
};

inline platform::MenuItem Item(int id, const char* text, bool grayed = false)
{
    platform::MenuItem item;
    item.id = id;
    item.text = text;
    item.grayed = grayed;
    return item;
}

inline platform::MenuItem FileMenu()
{
    platform::MenuItem file = Item(0, "ファイル(&F)");
    file.items = {Item(ID_FILE_NEW, "新規作成(&N)"),
                  Item(ID_FILE_OPEN, "開く(&O)..."),
                  Item(ID_FILE_SAVE, "上書き保存(&S)"),
                  Item(ID_FILE_SAVE_AS, "名前を付けて保存(&A)..."),
                  Item(ID_SEPARATOR, ""),
                  Item(ID_FILE_MRU_FILE1, "最近使ったファイル", true),
                  Item(ID_SEPARATOR, ""),
                  Item(ID_APP_EXIT, "アプリケーションの終了(&X)")};
    return file;
}

class TestApp : public platform::CWinApp {
public:
    bool failFrame = false;
    bool failingSaves = false;
    int updates = 0;
    std::string baseDir;

    void Start()
    {
        SetRegistryKey(kKey);
        LoadStdProfileSettings(10);
        auto docTemplate = std::make_unique<platform::CSingleDocTemplate>(
            IDR_MAINFRAME,
            [this]() -> std::unique_ptr<platform::CDocument> {
                if (failingSaves)
                    return std::make_unique<FailingSaveDoc>();
                return std::make_unique<COrvaneDoc>();
            },
            [this]() -> std::unique_ptr<platform::CFrameWnd> {
                if (failFrame)
                    return nullptr;
                auto frame = std::make_unique<platform::CFrameWnd>();
                frame->LoadMenu(IDR_MAINFRAME);
                return frame;
            },
            [this] { return new SettingsView(baseDir, updates); });
        docTemplate->SetDefaultFolder(baseDir);
        AddDocTemplate(std::move(docTemplate));
    }

    COrvaneDoc* Doc() const { return static_cast<COrvaneDoc*>(GetDocTemplate()->GetDocument()); }
    platform::CFrameWnd* Frame() const { return GetDocTemplate()->GetFrame(); }
    std::string Recent(int index) const { return (*GetRecentFileList())[index]; }

    // Texts of the File menu's recent-file items as the user sees them when it opens.
    std::vector<std::string> RecentMenu() const
    {
        QMenu* menu = platform::QtWindow(*Frame())->MenuOf(ID_FILE_MRU_FILE1);
        emit menu->aboutToShow();
        std::vector<std::string> texts;
        bool inList = false;
        for (QAction* action : menu->actions()) {
            if (action == platform::QtWindow(*Frame())->Action(ID_FILE_MRU_FILE1))
                inList = true;
            else if (action->isSeparator())
                inList = false;
            if (inList)
                texts.push_back(action->text().toStdString());
        }
        return texts;
    }
};

// Temporary base, configuration and data folders, the program's string
// table, the application's name and the fake dialogs.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(base_.isValid() && config_.isValid() && data_.isValid());
        res::RegisterResources();
        // The program's dialogs, with a File menu of its own.
        platform::SetResourceTable({.dialog = &res::FindDialog, .menu = [](int) {
                                        return std::optional<std::vector<platform::MenuItem>>({FileMenu()});
                                    }});
        platform::SetAppName("Orvane");
        app_.baseDir = Base();
    }
    void TearDown() override
    {
        platform::SetStringTable(nullptr);
        platform::SetResourceTable({});
    }

    std::string Base() const { return base_.path().toStdString() + "/"; }
    std::string Settings() const { return Base() + "setting.orvd"; }
    std::string Put(const std::string& name, const std::vector<std::string>& files, const std::string& output = "out.h")
    {
        testfiles::WriteFile(Base() + name, testfiles::SettingsBytes(files, output));
        return Base() + name;
    }

    // Starts with the settings file holding `settingsList` (none: no file),
    // then New, as a start without arguments does.
    void StartWithNew(const std::vector<std::string>* settingsList)
    {
        if (settingsList != nullptr)
            Put("setting.orvd", *settingsList);
        app_.Start();
        app_.OnFileNew();
        ASSERT_NE(app_.Doc(), nullptr);
    }

    std::vector<std::string> Slots() const
    {
        const COrvaneDoc& doc = *app_.Doc();
        return {doc.m_strFile.begin(), doc.m_strFile.begin() + std::min(doc.m_nFileCount, 10)};
    }

    QTemporaryDir base_;
    QTemporaryDir config_;
    QTemporaryDir data_;
    testfiles::ScopedEnv configHome_{"XDG_CONFIG_HOME", QFile::encodeName(config_.path()).toStdString()};
    testfiles::ScopedEnv dataHome_{"XDG_DATA_HOME", QFile::encodeName(data_.path()).toStdString()};
    FakeDialogs dialogs_;
    TestApp app_;
};

inline const std::vector<std::string> kSettingsList = {"index.htm", "style.css"};

}  // namespace harness
