#include "app/about_dlg.h"

#include "res/dialog_templates.h"

CAboutDlg::CAboutDlg(platform::CFrameWnd* parent) : platform::CDialog(res::AboutTemplate(), parent) {}

void OnAppAbout(platform::CFrameWnd* owner)
{
    CAboutDlg dialog(owner);
    dialog.DoModal();
}
