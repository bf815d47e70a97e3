/*
 * Carries out the control wrappers' calls as Win32 calls and list box messages on the window
 * handle each object holds. Texts pass through Wide on the way in and Narrow on the way out.
 */
#include "platform/controls.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/win32_windows.h"

#include "platform/win32/win32_api.h"

namespace platform {

void CWnd::EnableWindow(bool enable)
{
    ::EnableWindow(ToHwnd(m_hWnd), enable ? TRUE : FALSE);
}

bool CWnd::IsWindowEnabled() const
{
    return ::IsWindowEnabled(ToHwnd(m_hWnd)) != 0;
}

void CWnd::ShowWindow(bool show)
{
    HWND hwnd = ToHwnd(m_hWnd);
    ::ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
    // The parent is told after the change, and by a sent message, so it has dealt with the new
    // visibility before this returns.
    SendMessageW(GetParent(hwnd), kBarsChanged, 0, 0);
}

bool CWnd::IsWindowVisible() const
{
    // Reads the control's own style bit. The system's IsWindowVisible also asks whether every
    // parent is visible, and would call a control hidden while its frame is not yet shown.
    return (GetWindowLongPtrW(ToHwnd(m_hWnd), GWL_STYLE) & WS_VISIBLE) != 0;
}

void CWnd::SetWindowText(const std::string& text)
{
    // Lives until the function returns, so it spans the notifications that setting the text sends.
    const ProgramChange change;
    ::SetWindowTextW(ToHwnd(m_hWnd), Wide(text).c_str());
}

std::string CWnd::GetWindowText() const
{
    HWND hwnd = ToHwnd(m_hWnd);
    const int length = GetWindowTextLengthW(hwnd);
    // The extra character is for the terminator: "abc" needs a buffer of 4 and is cut back to 3.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    ::GetWindowTextW(hwnd, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return Narrow(text);
}

void CListBox::ResetContent()
{
    SendMessageW(ToHwnd(GetSafeHwnd()), LB_RESETCONTENT, 0, 0);
}

void CListBox::AddString(const std::string& text)
{
    const std::wstring wide = Wide(text);
    SendMessageW(ToHwnd(GetSafeHwnd()), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}

int CListBox::GetCurSel() const
{
    // With nothing selected this is LB_ERR, which is -1.
    return static_cast<int>(SendMessageW(ToHwnd(GetSafeHwnd()), LB_GETCURSEL, 0, 0));
}

int CListBox::GetCount() const
{
    return static_cast<int>(SendMessageW(ToHwnd(GetSafeHwnd()), LB_GETCOUNT, 0, 0));
}

std::string CListBox::GetText(int index) const
{
    HWND hwnd = ToHwnd(GetSafeHwnd());
    const LRESULT length = SendMessageW(hwnd, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    // An index outside the list, such as the -1 of an empty selection, gives an empty text.
    if (length == LB_ERR)
        return {};
    // LB_GETTEXT is told no buffer size, so the buffer must already hold the whole text and its
    // terminator.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(hwnd, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return Narrow(text);
}

void CListBox::SetItemHeight(int index, int height)
{
    SendMessageW(ToHwnd(GetSafeHwnd()), LB_SETITEMHEIGHT, static_cast<WPARAM>(index), MAKELPARAM(height, 0));
}

}  // namespace platform
