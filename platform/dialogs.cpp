/*
 * Chooses the provider on each call, so a newly installed one serves the next request.
 */
#include "platform/dialogs.h"


namespace platform {

namespace {
DialogProvider* g_installed = nullptr;
}

DialogProvider& Dialogs()
{
    return g_installed != nullptr ? *g_installed : SystemDialogs();
}

void SetDialogs(DialogProvider* provider)
{
    g_installed = provider;
}

}  // namespace platform
