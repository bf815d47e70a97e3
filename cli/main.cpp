// orvane-convert: the conversion of the window's Run button, for scripts and
// build systems.

#include "cli/argument_messages.h"
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/messages.h"
#include "cli/signal_cleanup.h"
#include "core/version.h"

#include <csignal>
#include <string>
#include <vector>

#ifdef _WIN32
#include "core/files/windows_files.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>

// The arguments as the program takes every name: UTF-8, whatever the
// system's code page, since the narrow ones would lose what it lacks.
std::vector<std::string> Arguments(int, char**)
{
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i)
        args.push_back(core::Utf8FromWide(wide[i]));
    ::LocalFree(wide);
    // Messages and names are UTF-8 too; a console shows them as such. Lines
    // end as on Linux, so that scripts read the same text on both systems.
    ::SetConsoleOutputCP(CP_UTF8);
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
    return args;
}
#else
#include <malloc.h>

std::vector<std::string> Arguments(int argc, char** argv)
{
    // Whole files and their compressed copies come and go on several
    // threads. glibc would raise its mmap threshold after the first such
    // buffer is freed and keep the later ones in per-thread heaps it never
    // gives back; a fixed threshold returns each to the system when freed.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    // The smaller buffers, read and freed file after file, reuse the heap's
    // pages: trimmed at every free, each file would fault them in anew, and
    // an unchanged re-run spent most of its time doing that. The heaps keep
    // at most this much more than they hold.
    mallopt(M_TRIM_THRESHOLD, 4 << 20);
    // A file-size limit then fails the write with EFBIG, which is reported
    // like a full disk, instead of killing the process with its temporary
    // file left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    return std::vector<std::string>(argv + 1, argv + argc);
}
#endif

int main(int argc, char** argv)
{
    cli::RemoveTemporaryFilesOnSignals();

    cli::ArgumentProblem problem;
    const auto args = cli::ParseArguments(Arguments(argc, argv), problem);
    if (!args)
        return cli::UsageError(cli::ArgumentProblemText(problem));
    switch (args->mode) {
    case cli::Arguments::Mode::Help: return cli::PrintText(cli::UsageText(cli::CurrentLanguage()));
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
