/*
 * Creates the windows behind views and forms and routes a form's control messages to handlers. A
 * new window starts as a child of the hidden parking window. A form passes its object's address
 * through dialog creation, so the static dialog procedure can find the object again; OnNotify
 * fills the handler map that this procedure looks up by control id and notification code.
 */
#include "platform/form_view.h"
#include "platform/frame_window.h"
#include "platform/view.h"
#include "platform/win32/win32_windows.h"

#include "platform/win32/win32_api.h"

namespace platform {

namespace {

const wchar_t kViewClass[] = L"OrvaneView";

}  // namespace

HINSTANCE Module()
{
    return GetModuleHandleW(nullptr);
}

void RegisterPlainClass(const wchar_t* name)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    // A second registration of the name fails, and changes nothing.
    if (GetClassInfoExW(Module(), name, &wc))
        return;
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = Module();
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // A class brush may be a system colour index, which has to be given plus one.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = name;
    RegisterClassExW(&wc);
}

HWND ParkingWindow()
{
    // Made on the first call and shared by later ones; without WS_VISIBLE it stays off the screen,
    // and so do its children.
    static HWND parking = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, Module(),
                                          nullptr);
    return parking;
}

ViewWindow::ViewWindow()
{
    RegisterPlainClass(kViewClass);
    m_hwnd = CreateWindowExW(WS_EX_CONTROLPARENT, kViewClass, L"", WS_CHILD, 0, 0, 100, 100, ParkingWindow(),
                             nullptr, Module(), nullptr);
}

ViewWindow::ViewWindow(int templateId)
{
    m_hwnd = CreateDialogParamW(Module(), MAKEINTRESOURCEW(templateId), ParkingWindow(), &ViewWindow::FormProc,
                                reinterpret_cast<LPARAM>(this));
}

ViewWindow::~ViewWindow()
{
    if (m_hwnd != nullptr) {
        // Messages sent while a form is being destroyed then find no object in FormProc, which
        // leaves them unhandled.
        SetWindowLongPtrW(m_hwnd, DWLP_USER, 0);
        DestroyWindow(m_hwnd);
    }
}

INT_PTR CALLBACK ViewWindow::FormProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
        // FALSE keeps the system from moving the focus to the form's first control.
        return FALSE;
    }
    // Null before WM_INITDIALOG has stored the pointer, and again once the destructor has cleared
    // it.
    auto* self = reinterpret_cast<ViewWindow*>(GetWindowLongPtrW(hwnd, DWLP_USER));
    if (self == nullptr)
        return FALSE;
    // A nonzero lParam is the handle of the control that sent the notification; the IDOK and
    // IDCANCEL handled below come without one.
    if (message == WM_COMMAND && lParam != 0) {
        if (ProgramChange::Active())
            return TRUE;
        // A handler may show a message box: the control that had the focus
        // gets it back when the frame is active again.
        if (HWND focus = GetFocus(); focus != nullptr && IsChild(hwnd, focus))
            self->m_lastFocus = focus;
        const auto it = self->m_handlers.find({LOWORD(wParam), HIWORD(wParam)});
        if (it != self->m_handlers.end()) {
            // A handler may open a dialog that changes the map: run a copy.
            const auto handlers = it->second;
            for (const auto& handler : handlers)
                handler();
        }
        return TRUE;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        // Return outside a push button and Escape do nothing in a form;
        // Return on a push button presses it.
        if (LOWORD(wParam) == IDOK) {
            // BM_CLICK makes the button send BN_CLICKED, which comes back through the branch above
            // and runs its handlers.
            HWND focus = GetFocus();
            wchar_t cls[16] = {};
            if (focus != nullptr && IsChild(hwnd, focus) && GetClassNameW(focus, cls, 16) > 0
                && lstrcmpiW(cls, L"Button") == 0)
                SendMessageW(focus, BM_CLICK, 0, 0);
        }
        return TRUE;
    }
    return FALSE;
}

CView::CView() : CView(std::make_unique<ViewWindow>()) {}

CView::CView(std::unique_ptr<ViewWindow> window) : m_window(std::move(window)) {}

CView::~CView() = default;


CFormView::CFormView(int templateId) : CView(std::make_unique<ViewWindow>(templateId)) {}

CFormView::~CFormView() = default;

void CFormView::DDX_Control(int id, CWnd& control)
{
    control.Attach(ToNative(GetDlgItem(GetSafeHwnd()->Handle(), id)));
}

void CFormView::OnNotify(int id, Notification code, std::function<void()> handler)
{
    int system = BN_CLICKED;
    switch (code) {
    case Notification::Clicked: system = BN_CLICKED; break;
    case Notification::SelChange: system = LBN_SELCHANGE; break;
    case Notification::Change: system = EN_CHANGE; break;
    }
    // Handlers of one pair add up and run in the order they were added.
    GetSafeHwnd()->m_handlers[{id, system}].push_back(std::move(handler));
}

}  // namespace platform
