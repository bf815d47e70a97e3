#pragma once
// Dialog templates as the system's dialog manager takes them: a DLGTEMPLATEEX
// in memory, built from the template data that both backends share, in the
// system's Japanese UI font. The dialog manager then does what a dialog
// does: dialog units, tab order, the default button.

#include "platform/win32/win32_backend.h"

#include "platform/dialog_template.h"

#include <vector>

namespace platform {

enum class TemplateUse {
    Form,   // a child window that a frame holds
    Modal,  // a dialog box with a caption and a close box
};

std::vector<unsigned char> BuildDialogTemplate(const DialogTemplate& dialog, TemplateUse use);

// The items of the template that show an icon: ids (as made) and icon ids.
void SetDialogIcons(void* dialogWindow, const DialogTemplate& dialog);

}  // namespace platform
