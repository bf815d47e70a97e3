/*
 * Drives the application from start-up to exit and ties the document template, the main window and
 * the recent-file list together. SetRegistryKey has to come before LoadStdProfileSettings, which
 * reads from the profile, and the list has to exist before the template makes its frame, since
 * OnMainFrameCreated binds the entries then. Opening a file from the command line, the dialog, a
 * drop or a recent entry goes through OpenDocumentFile; the template reports back through two
 * callbacks, one that sets the main window and one that adds the path to the list.
 */
#include "platform/win_app.h"

#include "core/module_path.h"
#include "platform/document.h"
#include "platform/frame_window.h"
#include "platform/framework_ids.h"
#include "platform/full_path.h"
#include "platform/message_box.h"
#include "platform/message_loop.h"
#include "platform/profile.h"
#include "platform/prompt_file_name.h"
#include "platform/recent_file_list.h"
#include "platform/shell_registration.h"
#include "platform/single_doc_template.h"
#include "platform/strings.h"

#include <algorithm>

namespace platform {

namespace {

CWinApp* g_app = nullptr;

}  // namespace

CWinApp* AfxGetApp()
{
    return g_app;
}

CWinApp::CWinApp()
{
    g_app = this;
}

CWinApp::~CWinApp()
{
    // Ending inside Run means exit() was called from within the event loop
    // (Qt does so when the display is lost): the backend's own statics are
    // gone by now, so the windows are left to the system instead of destroyed.
    if (m_bRunning)
        (void)m_pDocTemplate.release();
    // The frame and the document go before the list and the profile they use.
    m_pDocTemplate.reset();
    // A later application object may have taken the place; it is then left alone.
    if (g_app == this)
        g_app = nullptr;
}

int CWinApp::Run()
{
    m_bRunning = true;
    if (InitInstance() && m_pMainWnd != nullptr)
        RunMessageLoop();
    // Cleared first, so that nothing run while the documents close reaches the window through it.
    m_pMainWnd = nullptr;
    if (m_pDocTemplate != nullptr)
        m_pDocTemplate->CloseAllDocuments();
    m_bRunning = false;
    return ExitInstance();
}

int CWinApp::ExitInstance()
{
    const bool registering = m_processedCommand == CCommandLineInfo::AppRegister
        || m_processedCommand == CCommandLineInfo::AppUnregister;
    // After an unregister, writing here would bring back the profile that ProcessShellCommand has
    // just removed.
    if (!registering && m_pProfile != nullptr) {
        if (m_pRecentFileList != nullptr)
            m_pRecentFileList->WriteList(*m_pProfile);
        // Zero is not written; LoadStdProfileSettings reads a missing value as zero.
        if (m_nNumPreviewPages != 0)
            m_pProfile->WriteInt("Settings", "PreviewPages", m_nNumPreviewPages);
    }
    return 0;
}

void CWinApp::SetRegistryKey(const std::string& key)
{
    m_pProfile = std::make_unique<Profile>(key, AppName());
}

void CWinApp::LoadStdProfileSettings(int maxMru)
{
    // There are commands for sixteen entries at most.
    maxMru = std::min(maxMru, ID_FILE_MRU_FILE16 - ID_FILE_MRU_FILE1 + 1);
    if (maxMru > 0) {
        m_pRecentFileList = std::make_unique<CRecentFileList>("Recent File List", "File%d", maxMru, 30);
        if (m_pProfile != nullptr)
            m_pRecentFileList->ReadList(*m_pProfile);
    }
    m_nNumPreviewPages = m_pProfile != nullptr ? m_pProfile->GetInt("Settings", "PreviewPages", 0) : 0;
}

void CWinApp::AddDocTemplate(std::unique_ptr<CSingleDocTemplate> docTemplate)
{
    // The template is used at once, so it must not be null; a second call replaces the first
    // template.
    m_pDocTemplate = std::move(docTemplate);
    m_pDocTemplate->OnFrameCreated([this](CFrameWnd& frame) { OnMainFrameCreated(frame); });
    m_pDocTemplate->OnPathNameSet([this](const std::string& path) { AddToRecentFileList(path); });
}

std::optional<ShellFileType> CWinApp::ShellType(const std::string& name, std::vector<ShellIcon> icons) const
{
    if (m_pDocTemplate == nullptr || m_pDocTemplate->GetDocString(CSingleDocTemplate::regFileTypeId).empty())
        return std::nullopt;
    std::string executable = core::GetModulePath();
    if (executable.empty())
        return std::nullopt;
    return ShellFileType{
        name,
        "application/x-" + name,
        m_pDocTemplate->GetDocString(CSingleDocTemplate::regFileTypeName),
        m_pDocTemplate->GetDocString(CSingleDocTemplate::filterExt),
        AppName(),
        std::move(executable),
        name,
        std::move(icons),
        m_pDocTemplate->GetDocString(CSingleDocTemplate::regFileTypeId),
    };
}

void CWinApp::RegisterShellFileTypes(const std::string& name, std::vector<ShellIcon> icons)
{
    // The qualified name below reaches the free function; unqualified, the call would find this
    // member again.
    if (const auto type = ShellType(name, std::move(icons)))
        platform::RegisterShellFileTypes(*type);
}

void CWinApp::UnregisterShellFileTypes(const std::string& name, std::vector<ShellIcon> icons)
{
    if (const auto type = ShellType(name, std::move(icons)))
        platform::UnregisterShellFileTypes(*type);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) const
{
    platform::ParseCommandLine(m_args, info);
}

bool CWinApp::ProcessShellCommand(CCommandLineInfo& info)
{
    // Recorded before the work, so the exit step knows the command even when opening fails.
    m_processedCommand = info.m_nShellCommand;
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
    // Nothing on this desktop sends requests after "/dde": it starts as
    // without arguments.
    case CCommandLineInfo::FileDDE:
        OnFileNew();
        // OnMainFrameCreated sets the pointer while the template opens the document, so null here
        // means that no frame was made.
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(info.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        // Opened hidden and never printed: no part of the program prints.
        m_bShowMainWindow = false;
        OpenDocumentFile(info.m_strFileName);
        return false;
    case CCommandLineInfo::AppRegister:
        return false;
    case CCommandLineInfo::AppUnregister:
        if (m_pProfile != nullptr)
            m_pProfile->Remove();
        if (!info.m_bRunEmbedded)
            AfxMessageBox(LoadString(IDS_UNREGISTER_DONE));
        return false;
    }
    return false;
}

CDocument* CWinApp::OpenDocumentFile(const std::string& fileName)
{
    if (m_pDocTemplate == nullptr)
        return nullptr;
    std::string name = fileName;
    if (!name.empty() && name.front() == '"') {
        name.erase(0, 1);
        // Without a closing quote the find gives npos and the whole rest is kept; `"a b.txt" x`
        // becomes `a b.txt`.
        name = name.substr(0, name.find('"'));
    }
    const auto full = FullPath(name);
    if (!full)
        return nullptr;
    CDocument* document = m_pDocTemplate->GetDocument();
    // The paths are compared byte for byte, so names that differ in case count as different files.
    if (document != nullptr && document->GetPathName() == *full) {
        if (CFrameWnd* frame = m_pDocTemplate->GetFrame())
            frame->ActivateFrame();
        return document;
    }
    return m_pDocTemplate->OpenDocumentFile(*full, m_bShowMainWindow);
}

void CWinApp::AddToRecentFileList(const std::string& path)
{
    if (m_pRecentFileList != nullptr)
        m_pRecentFileList->Add(path);
}

void CWinApp::OnFileNew()
{
    if (m_pDocTemplate != nullptr)
        m_pDocTemplate->OpenDocumentFile(std::nullopt, m_bShowMainWindow);
}

void CWinApp::OnFileOpen()
{
    if (m_pDocTemplate == nullptr)
        return;
    if (const auto chosen = DoPromptFileName({}, IDS_OPEN_TITLE, true, *m_pDocTemplate))
        OpenDocumentFile(*chosen);
}

void CWinApp::OnOpenRecentFile(int id)
{
    const int index = id - ID_FILE_MRU_FILE1;
    if (m_pRecentFileList == nullptr || index < 0 || index >= m_pRecentFileList->GetSize())
        return;
    // A copy, because opening can reorder the list and a reference into it could then name another
    // entry.
    const std::string path = (*m_pRecentFileList)[index];
    // An empty slot has nothing to open or remove.
    if (path.empty() || OpenDocumentFile(path) != nullptr)
        return;
    // A save at the prompt may have moved the entry: remove it where it is now.
    for (int i = 0; i < m_pRecentFileList->GetSize(); ++i) {
        if ((*m_pRecentFileList)[i] == path) {
            m_pRecentFileList->Remove(i);
            break;
        }
    }
}

void CWinApp::OnAppExit()
{
    if (m_pMainWnd != nullptr)
        m_pMainWnd->Close();
}

void CWinApp::OnDropFiles(const std::vector<std::string>& files)
{
    for (const auto& file : files)
        OpenDocumentFile(file);
}

void CWinApp::OnMainFrameCreated(CFrameWnd& frame)
{
    m_pMainWnd = &frame;
    CommandTable& commands = frame.Commands();
    commands.Bind(ID_FILE_NEW, [this] { OnFileNew(); });
    commands.Bind(ID_FILE_OPEN, [this] { OnFileOpen(); });
    commands.Bind(ID_APP_EXIT, [this] { OnAppExit(); });
    // Save asks for the document when the command runs, since it may not be the one present at
    // binding.
    commands.Bind(ID_FILE_SAVE, [this] {
        if (CDocument* document = m_pDocTemplate->GetDocument())
            document->OnFileSave();
    });
    commands.Bind(ID_FILE_SAVE_AS, [this] {
        if (CDocument* document = m_pDocTemplate->GetDocument())
            document->OnFileSaveAs();
    });
    frame.OnDropFiles([this](const std::vector<std::string>& files) { OnDropFiles(files); });
    if (m_pRecentFileList != nullptr) {
        for (int i = 0; i < m_pRecentFileList->GetSize(); ++i) {
            // Each handler captures its own id by value; the loop variable is gone by the time it
            // runs.
            const int id = ID_FILE_MRU_FILE1 + i;
            CommandTable::UpdateHandler update;
            // Only the first entry gets an update handler: with an empty list it stays in the menu
            // as a disabled item, while later empty slots are not listed.
            if (i == 0)
                update = [this](CmdUI& ui) { ui.enabled = !(*m_pRecentFileList)[0].empty(); };
            commands.Bind(id, [this, id] { OnOpenRecentFile(id); }, update);
        }
        // The texts are made in the popup handler rather than here, so they follow later changes
        // to the list and the current directory.
        frame.OnMenuPopup(ID_FILE_MRU_FILE1, [this] { UpdateRecentFileMenu(); });
    }
}

void CWinApp::UpdateRecentFileMenu()
{
    if (m_pMainWnd == nullptr || m_pRecentFileList == nullptr)
        return;
    std::string currentDir = FullPath(".").value_or(std::string());
    // With the '/' the directory ends at a folder boundary: `/home/a/` is no prefix of
    // `/home/ab/x`. The root already ends in one.
    if (!currentDir.empty() && currentDir.back() != '/')
        currentDir += '/';
    std::vector<std::string> texts;
    for (int i = 0; i < m_pRecentFileList->GetSize(); ++i) {
        const std::string text = m_pRecentFileList->GetMenuText(i, currentDir);
        // The first empty text after entry 0 ends the list; entry 0 is kept even when empty, so
        // that an empty list still hands over one text for the disabled item.
        if (text.empty() && i > 0)
            break;
        texts.push_back(DisplayPath(text));
    }
    m_pMainWnd->SetMenuItems(ID_FILE_MRU_FILE1, texts);
}

}  // namespace platform
