/*
 * Builds a view around its Qt widget, newly made or handed in by the caller.
 */
#include "platform/qt/qt_windows.h"
#include "platform/view.h"

namespace platform {

CView::CView() : CView(std::make_unique<ViewWindow>()) {}

CView::CView(std::unique_ptr<ViewWindow> window) : m_window(std::move(window)) {}

CView::~CView() = default;

}  // namespace platform
