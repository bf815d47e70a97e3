// What every backend's frame shares: commands and the caption's text. The
// window's side is in the backend's folder.

#include "platform/frame_window.h"

#include "platform/document.h"
#include "platform/view.h"

namespace platform {

void CFrameWnd::Disconnect()
{
    if (m_pDocument != nullptr)
        m_pDocument->OnTitleChanged({});
    m_commands.OnChanged({});
}

void CFrameWnd::InitialUpdateFrame()
{
    // The view is updated while the frame has yet to be shown, and before the caption and command
    // states are computed, so both reflect what that update changed.
    if (m_pActiveView != nullptr)
        m_pActiveView->OnInitialUpdate();
    UpdateFrameTitle();
    UpdateCommandUI();
    ShowWindow(true);
    ActivateFrame();
    FocusView();
}

bool CFrameWnd::OnCommand(int id)
{
    const bool ran = m_commands.Execute(id);
    // Refreshed after each attempt, as a handler may change the state that update handlers report.
    UpdateCommandUI();
    return ran;
}

void CFrameWnd::SetActiveDocument(CDocument* document)
{
    // The old document's listener captures this frame; left in place, its title changes would go
    // on refreshing the caption.
    if (m_pDocument != nullptr)
        m_pDocument->OnTitleChanged({});
    m_pDocument = document;
    if (m_pActiveView != nullptr)
        m_pActiveView->m_pDocument = document;
    if (document != nullptr)
        document->OnTitleChanged([this] { UpdateFrameTitle(); });
    // Setting a listener does not call it, so the caption is refreshed here, also when the
    // document became null.
    UpdateFrameTitle();
}

void CFrameWnd::SetFrameTitle(const std::string& title)
{
    m_strTitle = title;
    UpdateFrameTitle();
}

std::string CFrameWnd::Caption() const
{
    if (m_pDocument == nullptr)
        return m_strTitle;
    return m_strTitle + " - " + m_pDocument->GetTitle();
}

}  // namespace platform
