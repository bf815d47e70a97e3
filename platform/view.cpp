#include "platform/view.h"

#include "platform/frame_window.h"

namespace platform {

CView::CView(QWidget* parent) : QWidget(parent) {}

void CView::OnInitialUpdate() {}

CFrameWnd* CView::GetParentFrame() const
{
    for (QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (auto* frame = qobject_cast<CFrameWnd*>(w))
            return frame;
    }
    return nullptr;
}

void CView::ResizeParentToFit()
{
    if (CFrameWnd* frame = GetParentFrame())
        frame->ResizeToFitView();
}

}  // namespace platform
