#include "platform/frame_window.h"
#include "platform/qt/qt_windows.h"
#include "platform/view.h"

namespace platform {

CView::CView() : CView(std::make_unique<ViewWindow>()) {}

CView::CView(std::unique_ptr<ViewWindow> window) : m_window(std::move(window)) {}

CView::~CView() = default;

void CView::OnInitialUpdate() {}

void CView::ResizeParentToFit()
{
    if (m_pFrame != nullptr)
        m_pFrame->ResizeToFitView();
}

}  // namespace platform
