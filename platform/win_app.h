#pragma once
// The application base: the one application object of the process. It
// keeps the profile and the recent-file list, holds the document template,
// carries out the command line and the application's File commands, and
// runs the program: InitInstance, the event loop while the main window is
// open, then ExitInstance.

#include "platform/command_line.h"
#include "platform/shell_registration.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class CDocument;
class CFrameWnd;
class CRecentFileList;
class CSingleDocTemplate;
class Profile;

class CWinApp {
public:
    // Becomes the application object (AfxGetApp) until destroyed.
    CWinApp();
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Start-up; false ends the program at once (ExitInstance still runs).
    virtual bool InitInstance() { return true; }
    // The exit step: writes the recent-file list and the preview setting to
    // the profile, except after a register or unregister command line.
    int ExitInstance();

    // The arguments after the program's name, byte strings as the system
    // gave them; ParseCommandLine reads them.
    void SetCommandLine(std::vector<std::string> args) { m_args = std::move(args); }

    // Runs the program: InitInstance; when that succeeds, the event loop
    // until the main window closes; then ExitInstance, whose result is the
    // exit code. The backend's application object must exist (AfxWinMain).
    int Run();

    // The profile lives under `key` (the organization) and the application's
    // name from now on.
    void SetRegistryKey(const std::string& key);
    Profile* GetProfile() const { return m_pProfile.get(); }

    // Makes the recent-file list of `maxMru` entries and reads it, then the
    // "PreviewPages" setting, from the profile.
    void LoadStdProfileSettings(int maxMru);
    CRecentFileList* GetRecentFileList() const { return m_pRecentFileList.get(); }

    void AddDocTemplate(std::unique_ptr<CSingleDocTemplate> docTemplate);
    CSingleDocTemplate* GetDocTemplate() const { return m_pDocTemplate.get(); }

    // The desktop registration of the template's type, named `name` (the
    // desktop entry, MIME package and icon name; MIME type
    // "application/x-<name>"), for the running executable, with the icons
    // that the entry and the type name. Silent on failure.
    void RegisterShellFileTypes(const std::string& name, std::vector<ShellIcon> icons);
    // Takes back what RegisterShellFileTypes with the same arguments
    // installed for the running executable, and only that
    // (platform::UnregisterShellFileTypes). Silent on failure.
    void UnregisterShellFileTypes(const std::string& name, std::vector<ShellIcon> icons);

    // Fills `info` from the arguments of SetCommandLine.
    void ParseCommandLine(CCommandLineInfo& info) const;
    // Carries out what the command line asked; false when the program is to
    // end: after a print, a register or unregister, or when no main window
    // could be opened.
    bool ProcessShellCommand(CCommandLineInfo& info);

    // Opens `fileName` as Open does after its dialog: a leading '"' is dropped
    // and the name cut at the next one; it is made a full path (nothing when
    // it cannot be); when it is the document's path name already, the main
    // window is only activated. Gives the document, or nullptr.
    CDocument* OpenDocumentFile(const std::string& fileName);
    // Puts `path` on top of the recent-file list, when there is one.
    void AddToRecentFileList(const std::string& path);

    // The application's File commands.
    void OnFileNew();
    void OnFileOpen();
    // Opens recent-file entry `id` (ID_FILE_MRU_FILE1 and up); an entry whose
    // open gives nothing, also after Cancel at the save prompt, is removed.
    void OnOpenRecentFile(int id);
    // Closes the main window, which asks the save prompt first.
    void OnAppExit();
    // Files dropped on the main window, opened in turn.
    void OnDropFiles(const std::vector<std::string>& files);

    CFrameWnd* m_pMainWnd = nullptr;
    // The main window is shown when it is first opened; a print command line
    // keeps it hidden.
    bool m_bShowMainWindow = true;
    int m_nNumPreviewPages = 0;

protected:
    // Connects the main window to the application: the File commands, the
    // recent-file entries, the files dropped on it, the save prompt when the
    // session ends. Called once, when the template has made its frame.
    virtual void OnMainFrameCreated(CFrameWnd& frame);
    // Shows the recent-file entries in the main window's File menu.
    void UpdateRecentFileMenu();

private:
    // The registration of the template's type for the running executable;
    // nothing when the type has no id or the executable is unknown.
    std::optional<ShellFileType> ShellType(const std::string& name, std::vector<ShellIcon> icons) const;

    std::vector<std::string> m_args;
    // What ProcessShellCommand carried out; the exit step looks at it.
    std::optional<CCommandLineInfo::ShellCommand> m_processedCommand;
    std::unique_ptr<Profile> m_pProfile;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;
    std::unique_ptr<CSingleDocTemplate> m_pDocTemplate;
    bool m_bRunning = false;
};

// The application object; nullptr when none exists.
CWinApp* AfxGetApp();

}  // namespace platform
