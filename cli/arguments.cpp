#include "cli/arguments.h"

#include "cli/messages.h"
#include "core/header/identifiers.h"

#include <algorithm>
#include <getopt.h>
#include <string_view>

namespace cli {

namespace {

enum LongOnly { kCheck = 256, kForm, kBraces, kIndex, kGzip, kGzipMinSaving };

constexpr option kOptions[] = {
    {"output", required_argument, nullptr, 'o'},
    {"base", required_argument, nullptr, 'b'},
    {"depfile", required_argument, nullptr, 'd'},
    {"list", no_argument, nullptr, 'l'},
    {"check", no_argument, nullptr, kCheck},
    {"form", required_argument, nullptr, kForm},
    {"braces", no_argument, nullptr, kBraces},
    {"index", required_argument, nullptr, kIndex},
    {"gzip", no_argument, nullptr, kGzip},
    {"gzip-min-saving", required_argument, nullptr, kGzipMinSaving},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

// The leading ':' makes a missing value its own answer; '+' is left out so
// that options may follow the operands, as with most GNU tools.
constexpr char kShortOptions[] = ":o:b:d:lhV";

// The name of a long option by its value.
std::string LongName(int value)
{
    for (const option& o : kOptions) {
        if (o.name != nullptr && o.val == value)
            return std::string("--") + o.name;
    }
    return {};
}

// The long options that `name` (without its dashes) abbreviates.
std::vector<std::string> Abbreviated(std::string_view name)
{
    std::vector<std::string> names;
    for (const option& o : kOptions) {
        if (o.name != nullptr && std::string_view(o.name).starts_with(name))
            names.push_back(std::string("--") + o.name);
    }
    return names;
}

// What getopt_long refused. `arg` is the element it last stepped past: an
// unknown or ambiguous long option (value 0) or one given a value it does not
// take stands there whole; an unknown short option may sit inside a group
// such as -lx, which getopt_long has not yet stepped past.
std::string Refused(const std::string& arg, int value)
{
    const std::size_t equals = arg.find('=');
    const std::string typed = arg.substr(0, equals);
    if (value == 0) {
        const auto candidates
            = arg.starts_with("--") ? Abbreviated(std::string_view(typed).substr(2)) : std::vector<std::string>();
        if (candidates.size() < 2)
            return Text(Message::unknownOption, {typed});
        std::string list;
        for (const std::string& candidate : candidates)
            list += (list.empty() ? "" : " ") + candidate;
        return Text(Message::ambiguousOption, {typed, list});
    }
    const std::string name = LongName(value);
    if (arg.starts_with("--") && equals != std::string::npos && !name.empty() && name.starts_with(typed))
        return Text(Message::takesNoValue, {name});
    return Text(Message::unknownOption, {std::string("-") + static_cast<char>(value)});
}

// --index, --gzip and --gzip-min-saving into `result`, which has its form.
bool ServingOptions(const std::optional<std::string>& index, bool gzip, const std::optional<std::string>& minSaving,
                    Arguments& result, std::string& error)
{
    if ((index || gzip || minSaving) && result.form != Arguments::Form::c) {
        error = Text(Message::needsOption, {index ? "--index" : gzip ? "--gzip" : "--gzip-min-saving", "--form c"});
        return false;
    }
    // The plan refuses keywords and names the header already declares; that
    // the name is an identifier at all is the command line's own concern.
    if (index && core::CNameFlawOf(*index) == core::CNameFlaw::notIdentifier) {
        error = Text(Message::notAnIdentifier, {*index});
        return false;
    }
    if (minSaving && !gzip) {
        error = Text(Message::needsOption, {"--gzip-min-saving", "--gzip"});
        return false;
    }
    result.index = index;
    if (!gzip)
        return true;
    result.gzipMinSaving = 10;
    if (minSaving) {
        const std::string& text = *minSaving;
        if (text.empty() || text.size() > 3 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })
            || std::stoi(text) > 100) {
            error = Text(Message::notAPercentage, {text});
            return false;
        }
        result.gzipMinSaving = std::stoi(text);
    }
    return true;
}

}  // namespace

std::optional<Arguments> ParseArguments(const std::vector<std::string>& args, std::string& error)
{
    // getopt_long permutes its argv, so it gets copies.
    std::vector<std::string> storage;
    storage.reserve(args.size() + 1);
    storage.emplace_back("orvane-convert");
    storage.insert(storage.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : storage)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(storage.size());

    Arguments result;
    std::optional<std::string> base, output, depFile, form, index, minSaving;
    bool list = false, gzip = false;
    optind = 0;  // a full restart, for a second parse in the same process
    opterr = 0;
    for (;;) {
        const int opt = getopt_long(argc, argv.data(), kShortOptions, kOptions, nullptr);
        if (opt == -1)
            break;
        std::optional<std::string>* slot = nullptr;
        switch (opt) {
        // Help and the version ignore whatever else was given.
        case 'h':
            result = {};
            result.mode = Arguments::Mode::Help;
            return result;
        case 'V':
            result = {};
            result.mode = Arguments::Mode::Version;
            return result;
        case 'l':
            list = true;
            continue;
        case kCheck:
            result.check = true;
            continue;
        case kBraces:
            result.braces = true;
            continue;
        case kGzip:
            gzip = true;
            continue;
        case kIndex:
            slot = &index;
            break;
        case kGzipMinSaving:
            slot = &minSaving;
            break;
        case 'o':
            slot = &output;
            break;
        case 'b':
            slot = &base;
            break;
        case 'd':
            slot = &depFile;
            break;
        case kForm:
            slot = &form;
            break;
        case ':': {
            // A value goes missing only at the end, where the option stands alone.
            const std::string arg = argv[static_cast<std::size_t>(optind - 1)];
            error = Text(Message::needsValue,
                         {arg.starts_with("--") ? arg : std::string("-") + static_cast<char>(optopt)});
            return std::nullopt;
        }
        default:
            error = Refused(argv[static_cast<std::size_t>(optind - 1)], optopt);
            return std::nullopt;
        }
        if (*slot) {
            error = Text(Message::givenTwice, {LongName(opt)});
            return std::nullopt;
        }
        *slot = optarg;
    }
    const std::vector<std::string> positional(argv.begin() + optind, argv.begin() + argc);

    if (form) {
        if (*form == "c")
            result.form = Arguments::Form::c;
        else if (*form != "exact") {
            error = Text(Message::unknownForm, {*form});
            return std::nullopt;
        }
    }
    if (result.braces && result.form != Arguments::Form::c) {
        error = Text(Message::needsOption, {"--braces", "--form c"});
        return std::nullopt;
    }
    if (!ServingOptions(index, gzip, minSaving, result, error))
        return std::nullopt;
    result.depFile = depFile;
    if (list) {
        if (base || output || depFile || form || result.braces || result.check || index || gzip
            || positional.size() > 1) {
            error = Text(Message::listTakesOneProject);
            return std::nullopt;
        }
        result.mode = Arguments::Mode::List;
        if (!positional.empty())
            result.project = positional.front();
        return result;
    }
    if (output) {
        if (*output == "-" && depFile) {
            error = Text(Message::depFileOnStandardOutput);
            return std::nullopt;
        }
        result.mode = Arguments::Mode::Sources;
        result.output = *output;
        result.sources = positional;
        if (base) {
            result.baseDir = *base;
            if (!result.baseDir.empty() && result.baseDir.back() != '/')
                result.baseDir += '/';
        }
        return result;
    }
    if (base) {
        error = Text(Message::needsOption, {"--base", "--output"});
        return std::nullopt;
    }
    if (positional.size() > 1) {
        error = Text(Message::oneProjectAtMost);
        return std::nullopt;
    }
    result.mode = Arguments::Mode::Project;
    if (!positional.empty())
        result.project = positional.front();
    return result;
}

}  // namespace cli
