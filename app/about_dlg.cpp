#include "app/about_dlg.h"

#include "platform/dialog_template.h"
#include "platform/framework_ids.h"
#include "res/dialog_templates.h"

#include <QPushButton>

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    const platform::DialogTemplate about = res::AboutTemplate();
    setWindowTitle(QString::fromStdString(about.caption));
    platform::CreateDialogControls(this, about);
    connect(platform::DialogControl<QPushButton>(this, IDOK), &QPushButton::clicked, this, &QDialog::accept);
}

void OnAppAbout(QWidget* owner)
{
    CAboutDlg dialog(owner);
    dialog.exec();
}
