#include "cli/commands.h"

#include "cli/check.h"
#include "cli/depfile.h"
#include "cli/diagnostics.h"
#include "cli/job.h"
#include "cli/messages.h"
#include "core/files/file_identity.h"
#include "core/files/file_system.h"
#include "core/header/c_form.h"
#include "core/header/header_writer.h"
#include "core/header/serving_form.h"
#include "core/header/source_tree.h"
#include "core/path_rules.h"
#include "core/settings/settings_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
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

#ifdef _WIN32
constexpr const char kSeparators[] = "/\\";
#else
constexpr const char kSeparators[] = "/";
#endif

// An absolute file name: "/..." here; on Windows also "C:\...", "C:/..."
// and "\\server\...".
bool IsAbsolute(const std::string& path)
{
#ifdef _WIN32
    const bool drive = path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
    if (drive && (path[2] == '\\' || path[2] == '/'))
        return true;
    if (!path.empty() && path.front() == '\\')
        return true;
#endif
    return !path.empty() && path.front() == '/';
}

// A depfile or a header written over the project or a source would destroy
// what the build reads; refused before anything is written, however the two
// names are spelled and whether or not the file exists yet.
std::optional<std::string> Overwrites(const Job& job, const std::optional<std::string>& depFile)
{
    using core::NameTheSameFile;
    if (job.project && NameTheSameFile(job.outputFileName, *job.project))
        return Text(Message::headerIsProject, {job.outputFileName});
    for (const core::HeaderSource& source : job.sources) {
        if (NameTheSameFile(job.outputFileName, source.fileName))
            return Text(Message::headerIsSource, {job.outputFileName, source.fileName});
    }
    if (!depFile)
        return std::nullopt;
    if (job.project && NameTheSameFile(*depFile, *job.project))
        return Text(Message::depFileIsProject, {*depFile});
    if (NameTheSameFile(*depFile, job.outputFileName))
        return Text(Message::depFileIsHeader, {*depFile});
    for (const core::HeaderSource& source : job.sources) {
        if (NameTheSameFile(*depFile, source.fileName))
            return Text(Message::depFileIsSource, {*depFile, source.fileName});
    }
    return std::nullopt;
}

std::unique_ptr<core::HeaderForm> MakeForm(const Job& job, const Arguments& args)
{
    if (args.form == Arguments::Form::exact)
        return core::MakeExactForm(job.outputStored);
    auto cForm = std::make_unique<core::CForm>(job.outputStored,
                                               args.braces ? core::CForm::Body::braces : core::CForm::Body::stringLiteral);
    if (!args.index && !args.gzipMinSaving)
        return cForm;
    return std::make_unique<core::ServingForm>(std::move(cForm), core::ServingForm::Options{args.gzipMinSaving, args.index});
}

// An array named like the table or one of its companions would not compile.
int IndexNameTaken(const Job& job, const std::vector<std::string>& identifiers, const std::string& index)
{
    int result = 0;
    for (const std::string& taken : core::IndexIdentifiers(index)) {
        for (std::size_t i = 0; i < identifiers.size(); ++i) {
            if (identifiers[i] == taken || identifiers[i] + "_len" == taken)
                result = Fail(job.sources[i].fileName + ": identifier " + taken + " is also that of --index " + index);
        }
    }
    return result;
}

// The files below a folder given as a source, as sources. `stored` is the
// folder's stored path.
std::optional<core::FileError> AddFolder(Job& job, const std::string& baseDir, std::string stored,
                                         std::string fileName)
{
    // "web/." names "web"; the folders then appear in the depfile as "web/css", not "web/./css".
    if (fileName == "." || fileName.ends_with("/."))
        fileName.pop_back();
    core::SourceTree tree;
    if (auto err = core::ListSourceTree(fileName, tree))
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
            core::FileStatus st;
            if (core::GetFileStatus(source.fileName, st) == 0 && st.type == core::FileStatus::Type::folder)
                return Fail(NotAFile(source.fileName));
        }
    }
    if (cForm) {
        const auto identifiers = Identifiers(job, true);
        const auto clashes = IdentifierClashes(job, identifiers);
        for (const std::string& clash : clashes)
            Fail(clash);
        const int taken = args.index ? IndexNameTaken(job, identifiers, *args.index) : 0;
        if (!clashes.empty() || taken != 0)
            return 1;
    }

    const auto form = MakeForm(job, args);
    try {
        if (auto err =
                core::WriteHeader(job.outputFileName, job.sources, *form, core::ReplacingFile::Commit::KeepIfUnchanged))
            return Fail(FileErrorText(*err));
    } catch (const std::bad_alloc&) {
        // --gzip holds a whole source and its compressed copy in memory.
        return Fail(Text(Message::notEnoughMemory, {job.outputFileName}));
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
    Job job;
    if (args.output == "-") {
        // Standard output has no name of its own to give the arrays.
        job.outputStored = "stdout.h";
        job.outputFileName = "/dev/stdout";
    } else if (IsAbsolute(args.output)) {
        // A build writes the header into its own tree, wherever that is: the
        // arrays take their names from the header's file name alone, so they
        // do not change with the build's folder.
        job.outputStored = args.output.substr(args.output.find_last_of(kSeparators) + 1);
        job.outputFileName = args.output;
    } else {
        job.outputStored = ToStored(args.output);
        job.outputFileName = core::ToFileName(args.baseDir, job.outputStored);
    }
    for (const std::string& typed : args.sources) {
        std::string stored = ToStored(typed);
        std::string fileName = core::ToFileName(args.baseDir, stored);
        core::FileStatus st;
        if (core::GetFileStatus(fileName, st) == 0 && st.type == core::FileStatus::Type::folder) {
            if (auto err = AddFolder(job, args.baseDir, std::move(stored), fileName))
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
    const std::string folder = args.project.substr(0, args.project.find_last_of(kSeparators) + 1);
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
