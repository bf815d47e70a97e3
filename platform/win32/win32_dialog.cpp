/*
 * Runs a modal dialog box from the executable's templates and reduces its outcome to IDOK or
 * IDCANCEL. DoModal waits in the system's modal loop while ModalProc centres the box at its start
 * and ends it on OK, Cancel or the close box.
 */
#include "platform/dialog.h"
#include "platform/framework_ids.h"
#include "platform/win32/win32_windows.h"

#include "platform/win32/win32_api.h"

namespace platform {

namespace {

// Centres `dialog` over its owner, or over the screen's work area without
// one, as the framework shows every dialog box.
void CenterOverOwner(HWND dialog)
{
    RECT area{};
    HWND owner = GetWindow(dialog, GW_OWNER);
    if (owner == nullptr || !GetWindowRect(owner, &area))
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    RECT own{};
    GetWindowRect(dialog, &own);
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;
    // Half the spare width goes on each side: an owner from 100 to 900 and a box 300 wide give 100
    // + (800 - 300) / 2 = 350.
    SetWindowPos(dialog, nullptr, area.left + (area.right - area.left - width) / 2,
                 area.top + (area.bottom - area.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK ModalProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    // TRUE leaves it to the system to focus the first control that takes it.
    case WM_INITDIALOG: CenterOverOwner(hwnd); return TRUE;
    case WM_COMMAND:
        // The Escape key arrives as IDCANCEL too, even when the template has no such button.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(hwnd, LOWORD(wParam));
            return TRUE;
        }
        break;
    case WM_CLOSE: EndDialog(hwnd, IDCANCEL); return TRUE;
    default: break;
    }
    return FALSE;
}

}  // namespace

CDialog::CDialog(int templateId, CFrameWnd* parent) : m_templateId(templateId), m_pParentWnd(parent) {}

int CDialog::DoModal()
{
    HWND owner = m_pParentWnd != nullptr ? m_pParentWnd->GetSafeHwnd()->Handle() : GetActiveWindow();
    const INT_PTR result = DialogBoxParamW(Module(), MAKEINTRESOURCEW(m_templateId), owner, &ModalProc, 0);
    // A box that could not be made gives 0 or -1, which counts as cancelled.
    return result == IDOK ? IDOK : IDCANCEL;
}

}  // namespace platform
