#include "platform/dialogs.h"

#include "platform/qt/qt_dialogs.h"

namespace platform {

namespace {
DialogProvider* g_installed = nullptr;
}

DialogProvider& Dialogs()
{
    static QtDialogs qt;
    return g_installed != nullptr ? *g_installed : qt;
}

void SetDialogs(DialogProvider* provider)
{
    g_installed = provider;
}

}  // namespace platform
