#pragma once
// Message boxes of the application: the caption is always the application's
// name, and a box that names no icon gets the exclamation icon (OK and
// OK/Cancel) or the question icon (Yes/No and Yes/No/Cancel).

#include "platform/dialogs.h"

#include <string>

namespace platform {

// The application's name, the caption of every message box (set once at
// start-up).
void SetAppName(std::string name);
const std::string& AppName();

Answer AfxMessageBox(const std::string& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None);

}  // namespace platform
