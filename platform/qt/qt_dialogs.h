#pragma once
// The real dialogs: QMessageBox and QFileDialog, parented to the active
// window so that they are modal over it.

#include "platform/dialogs.h"
#include "platform/qt/qt_backend.h"

#include <QFileDialog>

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

// The chooser the provider shows. A name typed in full is taken whatever the
// type list shows, as the system's dialogs take it; where the file must
// exist, a name of none is refused with Qt's own message and the chooser
// stays open.
class FileChooserDialog : public QFileDialog {
public:
    FileChooserDialog(QWidget* parent, const FileChooserRequest& request);

protected:
    void accept() override;

private:
    bool mustExist_;
};

}  // namespace platform
