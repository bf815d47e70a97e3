#include "cli/signal_cleanup.h"

#include "core/files/temporary_names.h"

#include <csignal>
#include <initializer_list>

namespace cli {

namespace {

void OnSignal(int sig)
{
    core::RemovePendingTemporaryFiles();
    // The default action, so the caller sees the signal as the cause of the end.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

}  // namespace

void RemoveTemporaryFilesOnSignals()
{
    for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
        struct sigaction action {};
        action.sa_handler = OnSignal;
        sigemptyset(&action.sa_mask);
        // A signal the caller chose to ignore stays ignored.
        struct sigaction old {};
        if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN)
            continue;
        ::sigaction(sig, &action, nullptr);
    }
}

}  // namespace cli
