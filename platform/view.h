#pragma once
// The view base: the window that fills a frame's client area and shows its
// document. The frame that is given a view owns it.

#include <memory>

namespace platform {

class CDocument;
class CFrameWnd;
// A backend's window of a view; only the backend looks inside.
class ViewWindow;

class CView {
public:
    CView();
    virtual ~CView();
    CView(const CView&) = delete;
    CView& operator=(const CView&) = delete;

    // Called by the frame each time it hands the view its document, before
    // the frame is shown. The base does nothing.
    virtual void OnInitialUpdate();

    // The document the frame gave this view; nullptr before that.
    CDocument* GetDocument() const { return m_pDocument; }

    // The frame that holds this view; nullptr while it has none.
    CFrameWnd* GetParentFrame() const { return m_pFrame; }

    // Lays out the frame's bars and fixes the frame's size so that its client
    // area shows the whole view, no more.
    void ResizeParentToFit();

    ViewWindow* GetSafeHwnd() const { return m_window.get(); }

protected:
    // A view whose window the backend made (a form's, from its template).
    explicit CView(std::unique_ptr<ViewWindow> window);

    CDocument* m_pDocument = nullptr;

private:
    friend class CFrameWnd;
    std::unique_ptr<ViewWindow> m_window;
    CFrameWnd* m_pFrame = nullptr;
};

}  // namespace platform
