/*
 * Runs the dialog from a local object, which outlives the modal loop.
 */
#include "app/about_dlg.h"

#include "res/resource.h"

CAboutDlg::CAboutDlg(platform::CFrameWnd* parent) : platform::CDialog(IDD_ABOUTBOX, parent) {}

void OnAppAbout(platform::CFrameWnd* owner)
{
    CAboutDlg dialog(owner);
    dialog.DoModal();
}
