// What every backend's view shares; the window's side is in the backend's
// folder.

#include "platform/view.h"

#include "platform/frame_window.h"

namespace platform {

void CView::OnInitialUpdate() {}

void CView::ResizeParentToFit()
{
    if (m_pFrame != nullptr)
        m_pFrame->ResizeToFitView();
}

}  // namespace platform
