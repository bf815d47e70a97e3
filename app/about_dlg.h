#pragma once
// The About box: the program's icon, name and version and a notice, with OK.

#include <QDialog>

class CAboutDlg : public QDialog {
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

// Shows the About box modally over `owner` until OK, Enter, Escape or the
// close box ends it.
void OnAppAbout(QWidget* owner);
