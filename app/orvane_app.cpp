#include "app/orvane_app.h"

#include "app/about_dlg.h"
#include "core/module_path.h"
#include "core/path_rules.h"
#include "doc/orvane_doc.h"
#include "frame/main_frame.h"
#include "platform/frame_window.h"
#include "platform/message_box.h"
#include "platform/single_doc_template.h"
#include "platform/strings.h"
#include "res/icons.h"
#include "res/locale_resources.h"
#include "res/register_resources.h"
#include "res/resource.h"
#include "view/orvane_view.h"

namespace {

// The profile's organization: the text the registry key had.
const char kRegistryKey[] = "アプリケーション ウィザードで生成されたローカル アプリケーション";

// Without its string the application is named after its executable.
std::string ApplicationName()
{
    const std::string title = platform::LoadString(AFX_IDS_APP_TITLE);
    if (!title.empty())
        return title;
    const std::string module = core::GetModulePath();
    return std::string(core::GetStem(core::GetFilePart(module, "/")));
}

}  // namespace

bool COrvaneApp::InitInstance()
{
    res::RegisterResources();
    platform::SetAppName(ApplicationName());
    res::InstallLocaleResources();

    // Common controls, OLE and a control container are the backend's to
    // prepare: the controls are ready once its application object exists.
    SetRegistryKey(kRegistryKey);
    LoadStdProfileSettings(10);

    auto docTemplate = std::make_unique<platform::CSingleDocTemplate>(
        IDR_MAINFRAME, [] { return std::make_unique<COrvaneDoc>(); },
        [] { return std::make_unique<CMainFrame>(); }, [] { return new COrvaneView; });
    // Save As proposes a new document beside the executable, where the
    // settings file that every start loads lives.
    docTemplate->SetDefaultFolder(core::GetBaseDirectory());
    AddDocTemplate(std::move(docTemplate));

    platform::CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    // Registering first would write again what unregistering takes back.
    if (cmdInfo.m_nShellCommand == platform::CCommandLineInfo::AppUnregister)
        UnregisterShellFileTypes("orvane", res::ShellIcons());
    else
        RegisterShellFileTypes("orvane", res::ShellIcons());
    if (!ProcessShellCommand(cmdInfo))
        return false;

    m_pMainWnd->ShowWindow(true);
    return true;
}

void COrvaneApp::OnMainFrameCreated(platform::CFrameWnd& frame)
{
    CWinApp::OnMainFrameCreated(frame);
    frame.Commands().Bind(ID_APP_ABOUT, [&frame] { OnAppAbout(&frame); });
}
