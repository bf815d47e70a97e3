// Fuzzes the command line of orvane-convert: the input, split at NUL bytes,
// is the argument list. Every parse either gives arguments whose options fit
// together or exactly one usage error, and a second parse in the same process
// gives the same answer.

#include "cli/arguments.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

bool IsCIdentifier(const std::string& name)
{
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    return !name.empty() && letter(name.front())
        && std::all_of(name.begin(), name.end(), [&](char c) { return letter(c) || digit(c); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> args;
    if (size > 0) {
        args.emplace_back();
        for (size_t i = 0; i < size; ++i) {
            if (data[i] == 0)
                args.emplace_back();
            else
                args.back() += static_cast<char>(data[i]);
        }
    }

    std::string error;
    const auto parsed = cli::ParseArguments(args, error);
    Check(parsed.has_value() != !error.empty(), "arguments or one usage error, never both or neither");

    std::string again;
    Check(cli::ParseArguments(args, again) == parsed && again == error, "a second parse gives the same answer");
    if (!parsed)
        return 0;

    using Arguments = cli::Arguments;
    const bool cForm = parsed->form == Arguments::Form::c;
    Check(cForm || (!parsed->braces && !parsed->index && !parsed->gzipMinSaving), "serving options need --form c");
    Check(!parsed->index || IsCIdentifier(*parsed->index), "--index is a C identifier");
    Check(!parsed->gzipMinSaving || (*parsed->gzipMinSaving >= 0 && *parsed->gzipMinSaving <= 100),
          "--gzip-min-saving is a percentage");
    Check(parsed->baseDir.empty() || parsed->baseDir.back() == '/', "the base folder ends with '/'");
    switch (parsed->mode) {
    case Arguments::Mode::Sources:
        Check(!(parsed->output == "-" && parsed->depFile), "no depfile for standard output");
        break;
    case Arguments::Mode::List:
        Check(!parsed->depFile && !parsed->check && !cForm, "--list takes no other option");
        [[fallthrough]];
    case Arguments::Mode::Project:
        Check(parsed->baseDir.empty() && parsed->sources.empty(), "a project takes no base and no sources");
        break;
    case Arguments::Mode::Help:
    case Arguments::Mode::Version: break;
    }
    return 0;
}
