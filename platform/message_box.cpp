/*
 * Keeps one application name for the process and hands it to Dialogs() as the caption of each
 * message request.
 */
#include "platform/message_box.h"

namespace platform {

namespace {
// Created on the first call, so it is usable even during static initialization.
std::string& AppNameStorage()
{
    static std::string name;
    return name;
}
}  // namespace

void SetAppName(std::string name)
{
    AppNameStorage() = std::move(name);
}

const std::string& AppName()
{
    return AppNameStorage();
}

Answer AfxMessageBox(const std::string& text, Buttons buttons, Icon icon)
{
    if (icon == Icon::None)
        icon = (buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel) ? Icon::Question : Icon::Exclamation;
    return Dialogs().ShowMessage(MessageRequest{text, AppName(), icon, buttons});
}

}  // namespace platform
