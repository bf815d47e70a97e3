#pragma once
// The view base: the widget that fills a frame's client area and shows its
// document.

#include <QWidget>

namespace platform {

class CDocument;
class CFrameWnd;

class CView : public QWidget {
public:
    explicit CView(QWidget* parent = nullptr);

    // Called by the frame each time it hands the view its document, before
    // the frame is shown. The base does nothing.
    virtual void OnInitialUpdate();

    // The document the frame gave this view; nullptr before that.
    CDocument* GetDocument() const { return m_pDocument; }

    // The frame that holds this view; nullptr while it has none.
    CFrameWnd* GetParentFrame() const;

    // Lays out the frame's bars and fixes the frame's size so that its client
    // area shows the whole view, no more.
    void ResizeParentToFit();

protected:
    CDocument* m_pDocument = nullptr;

private:
    friend class CFrameWnd;
};

}  // namespace platform
