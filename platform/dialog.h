#pragma once
// A modal dialog laid out by a dialog template, with a caption, a close box
// and no other caption buttons.

namespace platform {

class CFrameWnd;

class CDialog {
public:
    // `templateId` is the dialog template's resource id (platform/resources.h).
    // Nothing is shown before DoModal.
    explicit CDialog(int templateId, CFrameWnd* parent = nullptr);
    virtual ~CDialog() = default;

    // Shows the dialog modally over its parent until its IDOK or IDCANCEL
    // button, Enter (the default button), Escape or the close box ends it.
    // Gives IDOK or IDCANCEL; Escape and the close box count as IDCANCEL,
    // and so does a template that cannot be found, which shows nothing.
    int DoModal();

private:
    int m_templateId;
    CFrameWnd* m_pParentWnd;
};

}  // namespace platform
