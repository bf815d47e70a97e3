// Ctrl+C, Ctrl+Break and closing the console end orvane-convert on Windows;
// a header being written then leaves no temporary file behind.

#include "cli/signal_cleanup.h"

#include "core/files/temporary_names.h"

#include <windows.h>

namespace cli {

namespace {

BOOL WINAPI OnConsoleEvent(DWORD)
{
    core::RemovePendingTemporaryFiles();
    return FALSE;  // the default handler then ends the process
}

}  // namespace

void RemoveTemporaryFilesOnSignals()
{
    ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

}  // namespace cli
