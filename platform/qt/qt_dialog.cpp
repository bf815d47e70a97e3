/*
 * Runs a dialog template as a modal Qt dialog that lives for one call, and reports whether OK or
 * Cancel ended it. A template that isn't found counts as Cancel.
 */
#include "platform/dialog.h"

#include "platform/frame_window.h"
#include "platform/framework_ids.h"
#include "platform/qt/dialog_controls.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_windows.h"
#include "platform/resources.h"

#include <QDialog>
#include <QPushButton>

namespace platform {

CDialog::CDialog(int templateId, CFrameWnd* parent) : m_templateId(templateId), m_pParentWnd(parent) {}

int CDialog::DoModal()
{
    const std::optional<DialogTemplate> found = FindDialogTemplate(m_templateId);
    if (!found)
        return IDCANCEL;
    QDialog dialog(m_pParentWnd != nullptr ? QtWindow(*m_pParentWnd) : nullptr);
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint);
    dialog.setWindowTitle(UiText(found->caption));
    CreateDialogControls(&dialog, *found);
    // done(id) makes exec() return the button's own id; a template may lack either button.
    for (const int id : {IDOK, IDCANCEL}) {
        if (auto* button = DialogControl<QPushButton>(&dialog, id))
            QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, id] { dialog.done(id); });
    }
    const int result = dialog.exec();
    // Escape and the close button give QDialog::Rejected, which is no button's id here, so
    // anything but IDOK becomes IDCANCEL.
    return result == IDOK ? IDOK : IDCANCEL;
}

}  // namespace platform
