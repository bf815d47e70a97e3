#pragma once
// The real dialogs: QMessageBox and QFileDialog, parented to the active
// window so that they are modal over it.

#include "platform/dialogs.h"

namespace platform {

class QtDialogs : public DialogProvider {
public:
    Answer ShowMessage(const MessageRequest& request) override;
    std::optional<std::string> ChooseFile(const FileChooserRequest& request) override;
};

}  // namespace platform
