#pragma once
// The Win32 windows behind the frame and view classes, and what the backend's
// files share: the module, the window that parks views before a frame takes
// them, and the message that asks a fitted frame to fit again.

#include "platform/win32/win32_backend.h"

#include "platform/controls.h"
#include "platform/frame_window.h"
#include "platform/view.h"

#include "platform/win32/win32_api.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Sent to a control's parent after CWnd::ShowWindow: a frame whose bar was
// shown or hidden lays itself out and fits again.
inline constexpr UINT kBarsChanged = WM_APP + 1;

class FrameWindow {
public:
    explicit FrameWindow(CFrameWnd& frame);
    ~FrameWindow();
    FrameWindow(const FrameWindow&) = delete;
    FrameWindow& operator=(const FrameWindow&) = delete;

    HWND Handle() const { return m_hwnd; }
    // Places the bars and the view in the client area.
    void Layout();
    // Translates a key of the accelerator table into its command.
    bool TranslateKey(MSG& msg);
    HWND ViewHandle() const;
    // The lock-key panes' texts, from the keys' state now.
    void UpdateIndicators();

    CFrameWnd& m_frame;
    HWND m_hwnd = nullptr;
    HMENU m_menu = nullptr;
    HWND m_toolbar = nullptr;
    HWND m_status = nullptr;
    HACCEL m_accel = nullptr;
    HICON m_icon = nullptr;
    std::vector<int> m_paneIds;
    std::vector<int> m_paneWidths;  // 0 for the message pane
    std::wstring m_idleMessage;
    std::map<int, std::vector<std::function<void()>>> m_popupHandlers;
    std::wstring m_placeholder;
    int m_addedItems = 0;
    bool m_fixed = false;
    SIZE m_fixedSize{};

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void ShowPrompt(int id);
};

class ViewWindow {
public:
    // A plain view's window, parked until a frame takes it.
    ViewWindow();
    // A form's window, with its controls, from the executable's dialog
    // template `templateId`.
    explicit ViewWindow(int templateId);
    ~ViewWindow();
    ViewWindow(const ViewWindow&) = delete;
    ViewWindow& operator=(const ViewWindow&) = delete;

    HWND Handle() const { return m_hwnd; }

    HWND m_hwnd = nullptr;
    // Control notifications by (control id, notification code).
    std::map<std::pair<int, int>, std::vector<std::function<void()>>> m_handlers;
    HWND m_lastFocus = nullptr;

private:
    static INT_PTR CALLBACK FormProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
};

HINSTANCE Module();
// Registers, once for each name, a window class of `name` that the program's
// windows subclass: the arrow cursor and the dialogs' face colour.
void RegisterPlainClass(const wchar_t* name);
// The hidden window that owns views that no frame holds yet.
HWND ParkingWindow();
// The main frame's window, for the message loop; nullptr when none.
FrameWindow* MainFrameWindow();

inline HWND ToHwnd(NativeControl* control)
{
    return reinterpret_cast<HWND>(control);
}
inline NativeControl* ToNative(HWND hwnd)
{
    return reinterpret_cast<NativeControl*>(hwnd);
}

// While one lives, the controls' change notifications come from the
// program, not the user, and reach no handler.
class ProgramChange {
public:
    ProgramChange() { ++Depth(); }
    ~ProgramChange() { --Depth(); }
    ProgramChange(const ProgramChange&) = delete;
    ProgramChange& operator=(const ProgramChange&) = delete;
    static bool Active() { return Depth() > 0; }

private:
    static int& Depth()
    {
        static int depth = 0;
        return depth;
    }
};

}  // namespace platform
