#include "cli/arguments.h"

#include "core/conversion_list.h"

namespace cli {

const char* UsageText()
{
    return "Usage:\n"
           "  orvane-convert [--base DIR] --output HEADER [SOURCE...]\n"
           "  orvane-convert [--depfile FILE] [PROJECT]\n"
           "  orvane-convert --list PROJECT\n"
           "\n"
           "Writes HEADER with one const char array per SOURCE, in order. HEADER and\n"
           "the SOURCEs are relative to DIR (default: the current folder) and may use\n"
           "'/' or '\\'. Without --output, converts the list of PROJECT (default:\n"
           "setting.orvd), whose paths are relative to its folder. A header whose\n"
           "content would not change is left untouched.\n"
           "\n"
           "  --depfile FILE  also write a Make-style dependency file for the header\n"
           "  --list PROJECT  print the project's header and sources, convert nothing\n"
           "  --help          print this text\n";
}

std::optional<Arguments> ParseArguments(const std::vector<std::string>& args, std::string& error)
{
    std::optional<std::string> base, output, list, depFile;
    std::vector<std::string> positional;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help") {
            Arguments help;
            help.mode = Arguments::Mode::Help;
            return help;
        }
        std::optional<std::string>* slot = arg == "--base"      ? &base
                                           : arg == "--output"  ? &output
                                           : arg == "--list"    ? &list
                                           : arg == "--depfile" ? &depFile
                                                                : nullptr;
        if (slot == nullptr) {
            error = "unknown option " + arg;
            return std::nullopt;
        }
        if (*slot) {
            error = arg + " given twice";
            return std::nullopt;
        }
        if (i + 1 == args.size()) {
            error = arg + " needs a value";
            return std::nullopt;
        }
        *slot = args[++i];
    }

    Arguments result;
    result.depFile = depFile;
    if (list) {
        if (base || output || depFile || !positional.empty()) {
            error = "--list takes no other argument";
            return std::nullopt;
        }
        result.mode = Arguments::Mode::List;
        result.project = *list;
        return result;
    }
    if (output) {
        // The same ten slots as the window's list.
        if (positional.size() > static_cast<std::size_t>(core::ConversionList::kMaxFiles)) {
            error = "at most ten sources";
            return std::nullopt;
        }
        result.mode = Arguments::Mode::Sources;
        result.output = *output;
        result.sources = std::move(positional);
        if (base) {
            result.baseDir = *base;
            if (!result.baseDir.empty() && result.baseDir.back() != '/')
                result.baseDir += '/';
        }
        return result;
    }
    if (base) {
        error = "--base needs --output";
        return std::nullopt;
    }
    if (positional.size() > 1) {
        error = "one project at most";
        return std::nullopt;
    }
    result.mode = Arguments::Mode::Project;
    if (!positional.empty())
        result.project = positional.front();
    return result;
}

}  // namespace cli
