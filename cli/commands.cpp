#include "cli/commands.h"

#include "cli/check.h"
#include "cli/depfile.h"
#include "cli/diagnostics.h"
#include "cli/job.h"
#include "cli/messages.h"
#include "core/files/posix_file.h"
#include "core/header/c_form.h"
#include "core/header/header_writer.h"
#include "core/header/serving_form.h"
#include "core/header/source_tree.h"
#include "core/path_rules.h"
#include "core/settings/settings_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unordered_map>
#include <utility>
#include <vector>

namespace cli {

namespace {

// A path typed on the command line as the list stores it. A leading "./" (as
// `find .` prints it) would otherwise end up in the identifiers.
std::string ToStored(std::string path)
{
    std::replace(path.begin(), path.end(), '/', '\\');
    while (path.size() > 2 && path.compare(0, 2, ".\\") == 0)
        path.erase(0, 2);
    return path;
}

// The file name of a path stored in a project in `folder`, where an empty
// folder is the current one: a stored path that begins with a separator then
// stays inside it instead of becoming absolute, as it does in any other folder.
std::string ProjectFileName(const std::string& folder, const std::string& stored)
{
    if (folder.empty() && !stored.empty() && stored.front() == '\\')
        return core::ToFileName("./", stored.substr(1));
    return core::ToFileName(folder, stored);
}

bool SameFile(const std::string& a, const std::string& b)
{
    if (a == b)
        return true;
    struct stat sa {}, sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && core::SameFile(sa, sb);
}

// A depfile or a header written over the project or a source would destroy
// what the build reads; refused before anything is written.
std::optional<std::string> Overwrites(const Job& job, const std::optional<std::string>& depFile)
{
    if (job.project && SameFile(job.outputFileName, *job.project))
        return Text(Message::headerIsProject, {job.outputFileName});
    if (!depFile)
        return std::nullopt;
    if (job.project && SameFile(*depFile, *job.project))
        return Text(Message::depFileIsProject, {*depFile});
    if (SameFile(*depFile, job.outputFileName))
        return Text(Message::depFileIsHeader, {*depFile});
    for (const core::HeaderSource& source : job.sources) {
        if (SameFile(*depFile, source.fileName))
            return Text(Message::depFileIsSource, {*depFile, source.fileName});
    }
    return std::nullopt;
}

core::ServingForm::Options ServingOptions(const Arguments& args)
{
    core::ServingForm::Options options;
    options.gzipMinSaving = args.gzipMinSaving;
    options.brotli = args.brotli;
    options.identity = args.identity;
    options.indexName = args.index;
    options.urlPrefix = args.urlPrefix;
    options.spaFallback = args.spaFallback;
    options.cacheRules = args.cacheRules;
    options.budget = args.budget;
    return options;
}

bool Serves(const Arguments& args)
{
    return args.index || args.gzipMinSaving || args.report || args.budget;
}

std::unique_ptr<core::HeaderForm> MakeForm(const Job& job, const Arguments& args)
{
    if (args.form == Arguments::Form::exact)
        return core::MakeExactForm(job.outputStored);
    auto cForm = std::make_unique<core::CForm>(job.outputStored,
                                               args.braces ? core::CForm::Body::braces : core::CForm::Body::stringLiteral);
    if (!Serves(args))
        return cForm;
    return std::make_unique<core::ServingForm>(std::move(cForm), ServingOptions(args));
}

// The names a serving header declares beyond each source's array and its
// _len: the arrays of further variants and the table's names. One that an
// array already has, or that two sources share, would not compile.
int ServingNamesTaken(const Job& job, const std::vector<std::string>& identifiers, const Arguments& args)
{
    std::vector<core::Encoding> variants;
    if (args.brotli)
        variants.push_back(core::Encoding::brotli);
    if (args.identity)
        variants.push_back(core::Encoding::identity);
    // Each declared name with the source it belongs to, or none for the table's.
    std::unordered_map<std::string, std::optional<std::size_t>> owner;
    for (std::size_t i = 0; i < identifiers.size(); ++i) {
        owner.emplace(identifiers[i], i);
        owner.emplace(identifiers[i] + "_len", i);
    }
    int result = 0;
    // `source` declares `name`, or the table does (`source` empty); a clash
    // is told of the source that holds the name and what else wants it.
    const auto declare = [&](const std::string& name, std::optional<std::size_t> source, const std::string& table) {
        const auto [it, inserted] = owner.emplace(name, source);
        if (inserted)
            return;
        const std::size_t holder = it->second ? *it->second : *source;
        const std::string other = source && it->second ? "that of " + job.sources[*source].fileName : table;
        result = Fail(job.sources[holder].fileName + ": identifier " + name + " is also " + other);
    };
    for (std::size_t i = 0; i < identifiers.size(); ++i) {
        for (const core::Encoding encoding : variants) {
            const std::string array = core::VariantIdentifier(identifiers[i], encoding);
            declare(array, i, {});
            declare(array + "_len", i, {});
        }
    }
    if (args.index) {
        for (const std::string& taken : core::IndexIdentifiers(*args.index))
            declare(taken, std::nullopt, "that of --index " + *args.index);
    }
    return result;
}

// The fallback page must be one of the files, or no header is written.
int FallbackMissing(const Job& job, const Arguments& args)
{
    if (!args.spaFallback)
        return 0;
    for (const core::HeaderSource& source : job.sources) {
        if (core::RelativeUrlPath(source.stored) == *args.spaFallback)
            return 0;
    }
    return Fail(Text(Message::fallbackMissing, {*args.spaFallback}));
}

// The byte count in groups of three, as a table of sizes reads best.
std::string Bytes(std::uint64_t n)
{
    std::string digits = std::to_string(n);
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, ",");
    return digits;
}

std::uint64_t StoredTotal(const std::vector<core::IndexEntry>& entries)
{
    std::uint64_t total = 0;
    for (const core::IndexEntry& e : entries)
        total += e.length;
    return total;
}

// --report: one line per stored variant, then the totals; a file counts once
// in "bytes", every variant in "stored".
int PrintReport(const std::vector<core::IndexEntry>& entries)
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
    return PrintText(text);
}

// --budget: what went over, naming the largest files a firmware might drop.
int OverBudget(const Job& job, const std::vector<core::IndexEntry>& entries, std::uint64_t budget)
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
    return Fail(Text(Message::overBudget, {job.outputFileName, Bytes(StoredTotal(entries)), Bytes(budget), names}));
}

// The files below a folder given as a source, as sources. `stored` is the
// folder's stored path.
std::optional<core::FileError> AddFolder(Job& job, const std::string& baseDir, std::string stored, std::string fileName,
                                         const core::TreeFilter& filter)
{
    // "web/." names "web"; the folders then appear in the depfile as "web/css", not "web/./css".
    if (fileName == "." || fileName.ends_with("/."))
        fileName.pop_back();
    core::SourceTree tree;
    if (auto err = core::ListSourceTree(fileName, tree, filter))
        return err;
    while (!stored.empty() && stored.back() == '\\')
        stored.pop_back();
    const std::string prefix = stored.empty() || stored == "." ? std::string() : stored + '\\';
    for (const std::string& relative : tree.files) {
        std::string fileStored = ToStored(prefix + relative);
        std::string file = core::ToFileName(baseDir, fileStored);
        job.sources.push_back({std::move(fileStored), std::move(file)});
    }
    job.folders.insert(job.folders.end(), tree.folders.begin(), tree.folders.end());
    return std::nullopt;
}

// A build system only needs to rerun when a header's content would change,
// so an unchanged header keeps its modification time.
int Run(const Job& job, const Arguments& args)
{
    if (auto reason = Overwrites(job, args.depFile))
        return UsageError(*reason);
    const bool cForm = args.form == Arguments::Form::c;
    if (args.check)
        return CheckJob(job, cForm);

    // Folders named on the command line were expanded into their files; a
    // project's list may still name one.
    if (job.project) {
        for (const core::HeaderSource& source : job.sources) {
            struct stat st {};
            if (::stat(source.fileName.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
                return Fail(NotAFile(source.fileName));
        }
    }
    if (cForm) {
        const auto identifiers = Identifiers(job, true);
        const auto clashes = IdentifierClashes(job, identifiers);
        for (const std::string& clash : clashes)
            Fail(clash);
        const int taken = ServingNamesTaken(job, identifiers, args);
        if (!clashes.empty() || taken != 0 || FallbackMissing(job, args) != 0)
            return 1;
    }

    const auto form = MakeForm(job, args);
    const auto* serving = dynamic_cast<const core::ServingForm*>(form.get());
    try {
        if (auto err =
                core::WriteHeader(job.outputFileName, job.sources, *form, core::ReplacingFile::Commit::KeepIfUnchanged)) {
            if (serving != nullptr && serving->refusal() == core::ServingForm::Refusal::overBudget)
                return OverBudget(job, serving->Entries(), *args.budget);
            return Fail(FileErrorText(*err));
        }
    } catch (const std::bad_alloc&) {
        // A serving header holds a whole source and its compressed copies in memory.
        return Fail(Text(Message::notEnoughMemory, {job.outputFileName}));
    }
    if (args.report) {
        if (const int status = PrintReport(serving->Entries()); status != 0)
            return status;
    }
    if (!args.depFile)
        return 0;
    std::vector<std::string> prerequisites;
    if (job.project)
        prerequisites.push_back(*job.project);
    for (const core::HeaderSource& source : job.sources)
        prerequisites.push_back(source.fileName);
    // A file added to or removed from a folder changes the folder's time.
    prerequisites.insert(prerequisites.end(), job.folders.begin(), job.folders.end());
    if (auto err = WriteDepFile(*args.depFile, job.outputFileName, prerequisites))
        return Fail(FileErrorText(*err));
    return 0;
}

// Loads the project, or prints why it cannot be loaded.
bool Load(const std::string& project, core::ConversionList& list)
{
    if (auto err = core::LoadConversionList(project, list)) {
        Fail(LoadErrorText(*err, project));
        return false;
    }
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
    Job job;
    if (args.output == "-") {
        // Standard output has no name of its own to give the arrays.
        job.outputStored = "stdout.h";
        job.outputFileName = "/dev/stdout";
    } else if (!args.output.empty() && args.output.front() == '/') {
        // A build writes the header into its own tree, wherever that is: the
        // arrays take their names from the header's file name alone, so they
        // do not change with the build's folder.
        job.outputStored = args.output.substr(args.output.rfind('/') + 1);
        job.outputFileName = args.output;
    } else {
        job.outputStored = ToStored(args.output);
        job.outputFileName = core::ToFileName(args.baseDir, job.outputStored);
    }
    core::TreeFilter filter;
    filter.includeHidden = args.includeHidden;
    filter.include = args.include;
    filter.exclude = args.exclude;
    for (const std::string& typed : args.sources) {
        std::string stored = ToStored(typed);
        std::string fileName = core::ToFileName(args.baseDir, stored);
        struct stat st {};
        if (::stat(fileName.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            if (auto err = AddFolder(job, args.baseDir, std::move(stored), fileName, filter))
                return Fail(FileErrorText(*err));
            continue;
        }
        job.sources.push_back({std::move(stored), std::move(fileName)});
    }
    return Run(job, args);
}

int ConvertProject(const Arguments& args)
{
    core::ConversionList list;
    if (!Load(args.project, list))
        return 1;
    const std::string folder = core::GetDirPart(args.project, '/');
    Job job;
    job.project = args.project;
    job.outputStored = list.m_strOutputFile;
    job.outputFileName = ProjectFileName(folder, list.m_strOutputFile);
    for (int i = 0; i < list.m_nFileCount; ++i) {
        const std::string& stored = list.m_strFile[static_cast<std::size_t>(i)];
        job.sources.push_back({stored, ProjectFileName(folder, stored)});
    }
    return Run(job, args);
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
