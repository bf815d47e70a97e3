#include "frame/main_frame.h"

#include "platform/strings.h"
#include "res/main_frame_resources.h"
#include "res/resource.h"

namespace {

const std::vector<int> kIndicators{ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

}  // namespace

CMainFrame::CMainFrame()
{
    // Caption, system menu, minimize and close; no maximize box. The size is
    // fixed once the form has been fitted.
    RemoveMaximizeBox();
    SetIcon(IDR_MAINFRAME);
    SetFrameTitle(platform::StringField(platform::LoadString(IDR_MAINFRAME), 0));

    const std::vector<platform::CommandDef> commands = res::MainCommands();
    LoadMenu(IDR_MAINFRAME);
    m_wndToolBar = LoadToolBar(platform::BuildToolBar(commands, {.cx = 16, .cy = 15}));
    m_wndStatusBar = SetIndicators(kIndicators);
    LoadAccelTable(IDR_MAINFRAME);

    // The bars' View commands: each hides its bar when shown and shows it
    // when hidden, where it was; the menu item is checked while it is shown.
    const auto toggle = [](platform::CWnd& bar) {
        return [&bar] { bar.ShowWindow(!bar.IsWindowVisible()); };
    };
    const auto shown = [](const platform::CWnd& bar) {
        return [&bar](platform::CmdUI& ui) { ui.checked = bar.IsWindowVisible(); };
    };
    Commands().Bind(ID_VIEW_TOOLBAR, toggle(m_wndToolBar), shown(m_wndToolBar));
    Commands().Bind(ID_VIEW_STATUS_BAR, toggle(m_wndStatusBar), shown(m_wndStatusBar));
}
