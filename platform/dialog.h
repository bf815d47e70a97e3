#pragma once
// A modal dialog laid out by a dialog template, with a caption, a close box
// and no other caption buttons.

#include "platform/dialog_template.h"

namespace platform {

class CFrameWnd;

class CDialog {
public:
    // Nothing is shown before DoModal.
    explicit CDialog(DialogTemplate dialog, CFrameWnd* parent = nullptr);
    virtual ~CDialog() = default;

    // Shows the dialog modally over its parent until its IDOK or IDCANCEL
    // button, Enter (the default button), Escape or the close box ends it.
    // Gives IDOK or IDCANCEL; Escape and the close box count as IDCANCEL.
    int DoModal();

private:
    DialogTemplate m_template;
    CFrameWnd* m_pParentWnd;
};

}  // namespace platform
