#include "platform/dialog.h"
#include "platform/framework_ids.h"
#include "platform/win32/win32_dialog_template.h"
#include "platform/win32/win32_windows.h"

#include "platform/win32/win32_api.h"

namespace platform {

namespace {

struct ModalState {
    const DialogTemplate* dialog;
};

INT_PTR CALLBACK ModalProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        SetDialogIcons(hwnd, *reinterpret_cast<ModalState*>(lParam)->dialog);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(hwnd, LOWORD(wParam));
            return TRUE;
        }
        break;
    case WM_CLOSE:
        EndDialog(hwnd, IDCANCEL);
        return TRUE;
    default:
        break;
    }
    return FALSE;
}

}  // namespace

CDialog::CDialog(DialogTemplate dialog, CFrameWnd* parent) : m_template(std::move(dialog)), m_pParentWnd(parent) {}

int CDialog::DoModal()
{
    const std::vector<unsigned char> bytes = BuildDialogTemplate(m_template, TemplateUse::Modal);
    ModalState state{&m_template};
    HWND owner = m_pParentWnd != nullptr ? m_pParentWnd->GetSafeHwnd()->Handle() : GetActiveWindow();
    const INT_PTR result = DialogBoxIndirectParamW(Module(), reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), owner,
                                                   &ModalProc, reinterpret_cast<LPARAM>(&state));
    return result == IDOK ? IDOK : IDCANCEL;
}

}  // namespace platform
