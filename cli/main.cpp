// orvane-convert: the conversion of the window's Run button, for scripts and
// build systems.

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/messages.h"
#include "cli/signal_cleanup.h"
#include "core/version.h"

#include <csignal>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // A file-size limit then fails the write with EFBIG, which is reported
    // like a full disk, instead of killing the process with its temporary
    // file left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    cli::RemoveTemporaryFilesOnSignals();

    std::string error;
    const auto args = cli::ParseArguments(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!args)
        return cli::UsageError(error);
    switch (args->mode) {
    case cli::Arguments::Mode::Help: return cli::PrintText(cli::Text(cli::Message::usage));
    case cli::Arguments::Mode::Version:
        return cli::PrintText(std::string("orvane-convert ") + core::kProductVersion + '\n');
    case cli::Arguments::Mode::Sources:
        return cli::ConvertSources(*args);
    case cli::Arguments::Mode::Project:
        return cli::ConvertProject(*args);
    case cli::Arguments::Mode::List:
        return cli::ListProject(*args);
    }
    return 2;
}
