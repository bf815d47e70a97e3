#pragma once
// CMainFrame: the program's only top-level window. Fixed size, with the
// menu bar, a toolbar, a status bar and the form as its client. The frame
// decides its window style and its bars; the rest is the frame base's.

#include "platform/controls.h"
#include "platform/frame_window.h"

class CMainFrame : public platform::CFrameWnd {
public:
    // Builds the frame with its menu, toolbar, status bar and accelerators,
    // not yet shown and without a view. The string table must be registered.
    CMainFrame();

private:
    platform::CWnd m_wndStatusBar;
    platform::CWnd m_wndToolBar;
};
