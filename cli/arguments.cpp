#include "cli/arguments.h"

#include "cli/messages.h"
#include "core/header/identifiers.h"

#include <algorithm>
#include <cstdint>
#include <getopt.h>
#include <string_view>
#include <utility>

namespace cli {

namespace {

enum LongOnly {
    kCheck = 256,
    kForm,
    kBraces,
    kIndex,
    kGzip,
    kGzipMinSaving,
    kSource,
    kSection,
    kAlign,
    kBrotli,
    kIdentity,
    kUrlPrefix,
    kSpaFallback,
    kCacheControl,
    kExclude,
    kInclude,
    kIncludeHidden,
    kReport,
    kBudget,
    kCache,
    kCacheMax,
    kQuiet,
};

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
    {"source", required_argument, nullptr, kSource},
    {"section", required_argument, nullptr, kSection},
    {"align", required_argument, nullptr, kAlign},
    {"brotli", no_argument, nullptr, kBrotli},
    {"identity", no_argument, nullptr, kIdentity},
    {"url-prefix", required_argument, nullptr, kUrlPrefix},
    {"spa-fallback", required_argument, nullptr, kSpaFallback},
    {"cache-control", required_argument, nullptr, kCacheControl},
    {"exclude", required_argument, nullptr, kExclude},
    {"include", required_argument, nullptr, kInclude},
    {"include-hidden", no_argument, nullptr, kIncludeHidden},
    {"report", no_argument, nullptr, kReport},
    {"budget", required_argument, nullptr, kBudget},
    {"jobs", required_argument, nullptr, 'j'},
    {"cache", required_argument, nullptr, kCache},
    {"cache-max", required_argument, nullptr, kCacheMax},
    {"quiet", no_argument, nullptr, kQuiet},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

// The leading ':' makes a missing value its own answer; '+' is left out so
// that options may follow the operands, as with most GNU tools.
constexpr char kShortOptions[] = ":o:b:d:j:lhV";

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
    if ((index || gzip || minSaving) && result.form == Arguments::Form::exact) {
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

// --section and --align into `result`, which has its form.
bool PlacementOptions(const std::optional<std::string>& section, const std::optional<std::string>& align,
                      Arguments& result, std::string& error)
{
    if ((section || align) && result.form == Arguments::Form::exact) {
        error = Text(Message::needsOption, {section ? "--section" : "--align", "--form c"});
        return false;
    }
    const auto sectionByte = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.'
               || c == '$';
    };
    if (section) {
        if (section->empty() || !std::all_of(section->begin(), section->end(), sectionByte)) {
            error = Text(Message::notASectionName, {*section});
            return false;
        }
        result.section = *section;
    }
    if (align) {
        const std::string& text = *align;
        const bool digits = !text.empty() && text.size() <= 5
                            && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
        const unsigned value = digits ? static_cast<unsigned>(std::stoul(text)) : 0;
        if (value == 0 || value > 65536 || (value & (value - 1)) != 0) {
            error = Text(Message::notAnAlignment, {text});
            return false;
        }
        result.align = value;
    }
    return true;
}

// What a server sends must not break its header lines.
bool HeaderSafe(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

// A size in bytes, or with a K (1024) or M (1024 * 1024) suffix.
std::optional<std::uint64_t> Size(const std::string& text)
{
    std::string digits = text;
    std::uint64_t unit = 1;
    if (!digits.empty() && (digits.back() == 'K' || digits.back() == 'M')) {
        unit = digits.back() == 'K' ? 1024 : 1024 * 1024;
        digits.pop_back();
    }
    if (digits.empty() || digits.size() > 12
        || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoull(digits) * unit;
}

// What the serving form's newer options ask for, checked against the rest
// of `result`, which has its form, gzip and index already.
struct ServingExtras {
    bool brotli = false, identity = false, report = false;
    std::optional<std::string> urlPrefix, spaFallback, budget;
    std::vector<std::string> cacheControl;
};

bool ServingExtraOptions(const ServingExtras& extras, Arguments& result, std::string& error)
{
    const bool c = result.form != Arguments::Form::exact;
    const std::pair<bool, const char*> needGzip[] = {{extras.brotli, "--brotli"}, {extras.identity, "--identity"}};
    for (const auto& [given, name] : needGzip) {
        if (given && !result.gzipMinSaving) {
            error = Text(Message::needsOption, {name, "--gzip"});
            return false;
        }
    }
    const std::pair<bool, const char*> needIndex[] = {{extras.urlPrefix.has_value(), "--url-prefix"},
                                                      {extras.spaFallback.has_value(), "--spa-fallback"},
                                                      {!extras.cacheControl.empty(), "--cache-control"}};
    for (const auto& [given, name] : needIndex) {
        if (given && !result.index) {
            error = Text(Message::needsOption, {name, "--index"});
            return false;
        }
    }
    if ((extras.report || extras.budget) && !c) {
        error = Text(Message::needsOption, {extras.report ? "--report" : "--budget", "--form c"});
        return false;
    }
    result.brotli = extras.brotli;
    result.identity = extras.identity;
    result.report = extras.report;
    if (extras.urlPrefix) {
        std::string prefix = *extras.urlPrefix;
        while (!prefix.empty() && prefix.back() == '/')
            prefix.pop_back();
        if ((!prefix.empty() && prefix.front() != '/') || !HeaderSafe(prefix)
            || prefix.find_first_of("?#") != std::string::npos) {
            error = Text(Message::notAUrlPrefix, {*extras.urlPrefix});
            return false;
        }
        result.urlPrefix = prefix;
    }
    if (extras.spaFallback) {
        std::string fallback = *extras.spaFallback;
        while (!fallback.empty() && fallback.front() == '/')
            fallback.erase(0, 1);
        if (fallback.empty() || fallback.back() == '/') {
            error = Text(Message::notAFallbackFile, {*extras.spaFallback});
            return false;
        }
        result.spaFallback = fallback;
    }
    for (const std::string& rule : extras.cacheControl) {
        const std::size_t equals = rule.find('=');
        if (equals == 0 || equals == std::string::npos || equals + 1 == rule.size()
            || !HeaderSafe(rule.substr(equals + 1))) {
            error = Text(Message::notACacheRule, {rule});
            return false;
        }
        result.cacheRules.push_back({rule.substr(0, equals), rule.substr(equals + 1)});
    }
    if (extras.budget) {
        result.budget = Size(*extras.budget);
        if (!result.budget) {
            error = Text(Message::notASize, {"--budget", *extras.budget});
            return false;
        }
    }
    return true;
}

// --jobs, --cache and --cache-max into `result`.
bool CompressionOptions(const std::optional<std::string>& jobs, const std::optional<std::string>& cache,
                        const std::optional<std::string>& cacheMax, Arguments& result, std::string& error)
{
    if (jobs) {
        const std::string& text = *jobs;
        const bool digits = !text.empty() && text.size() <= 4
                            && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
        const unsigned value = digits ? static_cast<unsigned>(std::stoul(text)) : 0;
        if (value == 0 || value > Arguments::kMaxJobs) {
            error = Text(Message::notAJobCount, {text, std::to_string(Arguments::kMaxJobs)});
            return false;
        }
        result.jobs = value;
    }
    if (cacheMax && !cache) {
        error = Text(Message::needsOption, {"--cache-max", "--cache"});
        return false;
    }
    if (cache && cache->empty()) {
        error = Text(Message::needsValue, {"--cache"});
        return false;
    }
    result.cacheDir = cache;
    if (cacheMax) {
        const std::optional<std::uint64_t> size = Size(*cacheMax);
        if (!size) {
            error = Text(Message::notASize, {"--cache-max", *cacheMax});
            return false;
        }
        result.cacheMax = *size;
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
    std::optional<std::string> base, output, depFile, form, index, minSaving, source, section, align, jobs, cache,
        cacheMax;
    bool list = false, gzip = false;
    ServingExtras extras;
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
        case kBrotli:
            extras.brotli = true;
            continue;
        case kIdentity:
            extras.identity = true;
            continue;
        case kReport:
            extras.report = true;
            continue;
        case kIncludeHidden:
            result.includeHidden = true;
            continue;
        case kQuiet:
            result.quiet = true;
            continue;
        case 'j':
            slot = &jobs;
            break;
        case kCache:
            slot = &cache;
            break;
        case kCacheMax:
            slot = &cacheMax;
            break;
        case kCacheControl:
            extras.cacheControl.emplace_back(optarg);
            continue;
        case kExclude:
            result.exclude.emplace_back(optarg);
            continue;
        case kInclude:
            result.include.emplace_back(optarg);
            continue;
        case kUrlPrefix:
            slot = &extras.urlPrefix;
            break;
        case kSpaFallback:
            slot = &extras.spaFallback;
            break;
        case kBudget:
            slot = &extras.budget;
            break;
        case kIndex:
            slot = &index;
            break;
        case kGzipMinSaving:
            slot = &minSaving;
            break;
        case kSource:
            slot = &source;
            break;
        case kSection:
            slot = &section;
            break;
        case kAlign:
            slot = &align;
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
        else if (*form == "asm")
            result.form = Arguments::Form::asm_;
        else if (*form != "exact") {
            error = Text(Message::unknownForm, {*form});
            return std::nullopt;
        }
    }
    if (result.braces && result.form != Arguments::Form::c) {
        error = Text(Message::needsOption, {"--braces", "--form c"});
        return std::nullopt;
    }
    if (!ServingOptions(index, gzip, minSaving, result, error) || !ServingExtraOptions(extras, result, error))
        return std::nullopt;
    if (!PlacementOptions(section, align, result, error) || !CompressionOptions(jobs, cache, cacheMax, result, error))
        return std::nullopt;
    if (source && result.form == Arguments::Form::exact) {
        error = Text(Message::needsOption, {"--source", "--form c"});
        return std::nullopt;
    }
    if (source && (!output || *output == "-" || source->empty())) {
        error = Text(Message::sourceNeedsFiles);
        return std::nullopt;
    }
    if (result.form == Arguments::Form::asm_ && !source && !list) {
        error = Text(Message::asmNeedsSource);
        return std::nullopt;
    }
    result.source = source;
    result.depFile = depFile;
    if (list) {
        if (base || output || depFile || form || result.braces || result.check || index || gzip || source || section
            || align || !result.include.empty() || !result.exclude.empty() || result.includeHidden || jobs || cache
            || result.quiet || positional.size() > 1) {
            error = Text(Message::listTakesOneProject);
            return std::nullopt;
        }
        result.mode = Arguments::Mode::List;
        if (!positional.empty())
            result.project = positional.front();
        return result;
    }
    if (output) {
        if (*output == "-" && (depFile || result.report)) {
            error = Text(Message::depFileOnStandardOutput, {depFile ? "--depfile" : "--report"});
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
