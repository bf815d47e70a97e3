#pragma once
// The About box: the program's icon, name and version and a notice, with OK.

#include "platform/dialog.h"

class CAboutDlg : public platform::CDialog {
public:
    explicit CAboutDlg(platform::CFrameWnd* parent = nullptr);
};

// Shows the About box modally over `owner` until OK, Enter, Escape or the
// close box ends it.
void OnAppAbout(platform::CFrameWnd* owner);
