#pragma once
// The real dialogs: QMessageBox and QFileDialog, parented to the active
// window so that they are modal over it.

#include "platform/dialogs.h"
#include "platform/qt/qt_backend.h"

class QFileDialog;
class QMessageBox;

namespace platform {

class QtDialogs : public DialogProvider {
public:
    Answer ShowMessage(const MessageRequest& request) override;
    std::optional<std::string> ChooseFile(const FileChooserRequest& request) override;
};

// What the provider shows, set up but not yet run.
void SetUpMessageBox(QMessageBox& box, const MessageRequest& request);
void SetUpFileDialog(QFileDialog& dialog, const FileChooserRequest& request);

}  // namespace platform
