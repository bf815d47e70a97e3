#include "cli/commands.h"

#include "cli/depfile.h"
#include "cli/diagnostics.h"
#include "cli/messages.h"
#include "cli/option_table.h"
#include "cli/plan_messages.h"
#include "cli/progress_line.h"
#include "core/files/file_system.h"
#include "core/files/parent_folders.h"
#include "core/header/header_plan.h"
#include "core/header/header_request.h"
#include "core/header/header_writer.h"
#include "core/header/variant_cache.h"
#include "core/header/variant_pipeline.h"
#include "core/path_rules.h"
#include "core/settings/settings_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace cli {

namespace {

core::FormOptions FormOptionsOf(const Arguments& args)
{
    const FormRow& form = FormOf(args.form);
    return {
        .form = form.core,
        .braces = args.braces,
        .gzipMinSaving = args.gzipMinSaving,
        .indexName = args.index,
        .brotli = args.brotli,
        .identity = args.identity,
        .urlPrefix = args.urlPrefix,
        .spaFallback = args.spaFallback,
        .cacheRules = args.cacheRules,
        .budget = args.budget,
        .storage = form.assembly ? core::FormOptions::Storage::assembly
                   : args.source ? core::FormOptions::Storage::source
                                 : core::FormOptions::Storage::header,
        .section = args.section,
        .align = args.align,
    };
}

// Where --source writes: like the header, as typed against --base unless absolute.
std::optional<std::string> DataFileName(const Arguments& args)
{
    if (!args.source)
        return std::nullopt;
    return core::TypedFileName(args.baseDir, *args.source);
}

// Prints the problems that matter: with `check` every one, else those that
// refuse the run. Usage errors stand alone. Gives the exit status.
int Report(const core::HeaderPlan& plan, bool check)
{
    const auto worst = plan.Worst();
    if (!worst || (*worst == core::Severity::noCompile && !check))
        return 0;
    std::vector<std::string> lines;
    for (const core::PlanProblem& problem : plan.problems) {
        const core::Severity severity = problem.severity();
        if (*worst == core::Severity::usage ? severity == core::Severity::usage
                                            : check || severity != core::Severity::noCompile)
            lines.push_back(ProblemText(plan, problem));
    }
    if (*worst == core::Severity::usage) {
        for (std::size_t i = 0; i + 1 < lines.size(); ++i)
            Fail(lines[i]);
        return UsageError(lines.back());
    }
    for (const std::string& line : lines)
        Fail(line);
    return 1;
}

// The byte count in groups of three, as a table of sizes reads best.
std::string Bytes(std::uint64_t n)
{
    const std::string digits = std::to_string(n);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

std::uint64_t StoredTotal(const std::vector<core::IndexEntry>& entries)
{
    std::uint64_t total = 0;
    for (const core::IndexEntry& e : entries)
        total += e.length;
    return total;
}

// What storing brotli variants costs in flash: the stored total against
// each file's gzip (or identity) variant alone, and against its brotli one
// alone where it has one. Variants as they are (--identity) count in each.
std::string CostLines(const std::vector<core::IndexEntry>& entries)
{
    std::uint64_t gzipOnly = 0, brotliOnly = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const core::IndexEntry& e = entries[i];
        const bool first = i == 0 || entries[i - 1].urlPath != e.urlPath;
        const bool brotliFollows = i + 1 < entries.size() && entries[i + 1].urlPath == e.urlPath
            && entries[i + 1].encoding == core::Encoding::brotli;
        if (e.encoding == core::Encoding::brotli) {
            brotliOnly += e.length;
            continue;
        }
        gzipOnly += e.length;
        if (!first || !brotliFollows)
            brotliOnly += e.length;
    }
    std::string text = Text(Message::reportCostHeading) + '\n';
    char line[512];
    for (const auto& [message, bytes] :
         {std::pair{Message::reportCostAll, StoredTotal(entries)}, std::pair{Message::reportCostGzip, gzipOnly},
          std::pair{Message::reportCostBrotli, brotliOnly}}) {
        std::snprintf(line, sizeof line, "%-40s %25s\n", Text(message).c_str(), Bytes(bytes).c_str());
        text += line;
    }
    return text;
}

// --report: one line per stored variant, then the totals; a file counts once
// in "bytes", every variant in "stored". With `brotli` the costs of that
// choice follow.
int PrintReport(const std::vector<core::IndexEntry>& entries, bool brotli)
{
    std::string text;
    char line[512];
    const auto row
        = [&](const std::string& path, std::uint64_t bytes, std::uint64_t stored, std::string_view encoding) {
              const double saving = bytes == 0
                  ? 0.0
                  : 100.0 * (static_cast<double>(bytes) - static_cast<double>(stored)) / static_cast<double>(bytes);
              std::snprintf(line, sizeof line, "%-40s %12s %12s  %-8.*s %6.1f%%\n", path.c_str(), Bytes(bytes).c_str(),
                            Bytes(stored).c_str(), static_cast<int>(encoding.size()), encoding.data(), saving);
              text += line;
          };
    text += Text(Message::reportHeading) + '\n';
    std::uint64_t bytes = 0;
    std::size_t files = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const core::IndexEntry& e = entries[i];
        const std::string_view name = core::EncodingName(e.encoding);
        row(e.urlPath, e.identityLength, e.length, name.empty() ? "identity" : name);
        // The variants of a file follow one another.
        if (i == 0 || entries[i - 1].urlPath != e.urlPath) {
            bytes += e.identityLength;
            ++files;
        }
    }
    row(Text(Message::reportTotal, {std::to_string(files)}), bytes, StoredTotal(entries), "");
    if (brotli)
        text += CostLines(entries);
    return PrintText(text);
}

// --budget: what went over, naming the largest files a firmware might drop.
int OverBudget(const core::HeaderPlan& plan, const std::vector<core::IndexEntry>& entries, std::uint64_t budget)
{
    std::unordered_map<std::string, std::uint64_t> perFile;
    for (const core::IndexEntry& e : entries)
        perFile[e.urlPath] += e.length;
    std::vector<std::pair<std::string, std::uint64_t>> largest(perFile.begin(), perFile.end());
    std::sort(largest.begin(), largest.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    std::string names;
    for (std::size_t i = 0; i < std::min<std::size_t>(3, largest.size()); ++i)
        names += (i == 0 ? "" : ", ") + largest[i].first + " (" + Bytes(largest[i].second) + ")";
    return Fail(Text(Message::overBudget, {plan.outputFileName, Bytes(StoredTotal(entries)), Bytes(budget), names}));
}

// --check --budget: what the sources take shows only once they are
// compressed, so the check stores them as the run would and keeps nothing.
int CheckBudget(const core::HeaderPlan& plan, std::uint64_t budget)
{
    core::HeaderPlan measured = plan;
    // The assembler form would write its compressed copies beside its source.
    measured.options.storage = core::FormOptions::Storage::header;
    measured.outputFileName = core::kDiscardName;
    const std::unique_ptr<core::ServingForm> form = core::MakeServingForm(measured);
    try {
        const auto err = core::WriteHeader(measured, *form);
        if (form->refusal() == core::ServingForm::Refusal::overBudget)
            return OverBudget(plan, form->Entries(), budget);
        if (err)
            return Fail(FileErrorText(*err));
    } catch (const std::bad_alloc&) {
        return Fail(Text(Message::notEnoughMemory, {plan.outputFileName}));
    }
    return 0;
}

// The run and --check are one plan: the run writes from it what --check
// would print nothing about. A build system only needs to rerun when a
// header's content would change, so an unchanged header keeps its time.
int Run(core::PlanRequest request, const Arguments& args)
{
    request.depFile = args.depFile;
    request.dataFileName = DataFileName(args);
    request.readBytes = args.check;
    const core::HeaderPlan plan = core::PlanHeader(request, FormOptionsOf(args));
    if (const int status = Report(plan, args.check); status != 0)
        return status;
    if (args.check)
        return args.budget ? CheckBudget(plan, *args.budget) : 0;

    // Build tools expect a generator to make its output's folder.
    if (auto err = core::MakeParentFolders(plan.outputFileName))
        return Fail(FileErrorText(*err));
    if (request.dataFileName) {
        if (auto err = core::MakeParentFolders(*request.dataFileName))
            return Fail(FileErrorText(*err));
    }
    std::optional<core::VariantCache> cache;
    if (args.cacheDir)
        cache.emplace(core::TypedFileName(args.baseDir, *args.cacheDir), args.cacheMax);
    std::optional<core::VariantPipeline> variants;
    if (plan.options.gzipMinSaving) {
        std::vector<core::VariantPipeline::Source> sources;
        for (const core::PlannedSource& source : plan.sources)
            sources.push_back({.fileName = source.fileName, .length = source.length});
        variants.emplace(std::move(sources),
                         core::VariantPipeline::Options{
                             .workers = args.jobs != 0 ? args.jobs : core::UsableCores(),
                             .brotli = args.brotli,
                             .cache = cache ? &*cache : nullptr,
                         });
    }
    core::VariantPipeline* const pipeline = variants ? &*variants : nullptr;
    // --report tells what a serving form stored.
    const std::unique_ptr<core::HeaderForm> form
        = args.report ? core::MakeServingForm(plan, pipeline) : core::MakeForm(plan, pipeline);
    const auto* serving = dynamic_cast<const core::ServingForm*>(form.get());
    std::optional<core::FileError> failure;
    try {
        // The line is gone before anything else is said.
        core::RunProgress progress;
        const ProgressLine line(progress, plan, ShowsProgress(args.quiet));
        failure = core::WriteHeader(plan, *form, core::ReplacingFile::Commit::KeepIfUnchanged, &progress);
    } catch (const std::bad_alloc&) {
        // A serving header holds a whole source and its compressed copies in memory.
        return Fail(Text(Message::notEnoughMemory, {plan.outputFileName}));
    }
    if (failure) {
        if (serving != nullptr && serving->refusal() == core::ServingForm::Refusal::overBudget)
            return OverBudget(plan, serving->Entries(), *args.budget);
        return Fail(FileErrorText(*failure));
    }
    if (variants && cache) {
        // The header is whole without the cache: a cache that fails costs time only.
        if (const auto cacheError = variants->CacheError())
            Fail(Text(Message::cacheNotWritten, {cache->folder(), FileErrorText(*cacheError)}));
        cache->Trim();
    }
    if (args.report) {
        if (const int status = PrintReport(serving->Entries(), args.brotli); status != 0)
            return status;
    }
    if (!args.depFile)
        return 0;
    std::vector<std::string> prerequisites;
    if (request.project)
        prerequisites.push_back(*request.project);
    for (const core::PlannedSource& source : plan.sources)
        prerequisites.push_back(source.fileName);
    // A file added to or removed from a folder changes the folder's time.
    prerequisites.insert(prerequisites.end(), plan.folders.begin(), plan.folders.end());
    if (auto err = core::MakeParentFolders(*args.depFile))
        return Fail(FileErrorText(*err));
    if (auto err = WriteDepFile(*args.depFile, plan.outputFileName, prerequisites))
        return Fail(FileErrorText(*err));
    return 0;
}

// Loads the project, or prints why it cannot be loaded. A project that holds
// names Windows would read as others works here, with a warning for each.
bool Load(const std::string& project, core::ConversionList& list)
{
    if (auto err = core::LoadConversionList(project, list)) {
        Fail(LoadErrorText(*err, project));
        return false;
    }
    // Only a note: the exit status stays that of the run.
    for (const std::string& name : core::NamesWithoutCp932Form(list))
        Fail(Text(Message::noCp932Form, {project, name}));
    return true;
}

}  // namespace

int UsageError(const std::string& reason)
{
    std::fprintf(stderr, "orvane-convert: %s\n%s\n", reason.c_str(), Text(Message::tryHelp).c_str());
    return 2;
}

int PrintText(const std::string& text)
{
    // A text that did not arrive (a full disk behind a redirection) must not
    // look like success to the script that reads it.
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
        return Fail(FileErrorText(core::FileErrorFromErrno(errno, {})));
    return 0;
}

int ConvertSources(const Arguments& args)
{
    core::PlanRequest request = core::CommandLineRequest(args.baseDir, args.output, args.sources);
    request.filter = {.includeHidden = args.includeHidden, .include = args.include, .exclude = args.exclude};
    return Run(std::move(request), args);
}

int ConvertProject(const Arguments& args)
{
    core::ConversionList list;
    if (!Load(args.project, list))
        return 1;
    core::PlanRequest request = core::ListRequest(list, core::GetDirPart(args.project, core::kFileNameSeparators));
    request.project = args.project;
    return Run(std::move(request), args);
}

int ListProject(const Arguments& args)
{
    core::ConversionList list;
    if (!Load(args.project, list))
        return 1;
    std::string text = list.m_strOutputFile + '\n';
    for (int i = 0; i < list.m_nFileCount; ++i)
        text += list.m_strFile[static_cast<std::size_t>(i)] + '\n';
    return PrintText(text);
}

}  // namespace cli
