#include "cli/commands.h"

#include "cli/check.h"
#include "cli/depfile.h"
#include "cli/job.h"
#include "core/c_form.h"
#include "core/document_error.h"
#include "core/header_writer.h"
#include "core/path_rules.h"
#include "core/settings_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace cli {

namespace {

int Fail(const std::string& message)
{
    std::fprintf(stderr, "orvane-convert: %s\n", message.c_str());
    return 1;
}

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
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev
           && sa.st_ino == sb.st_ino;
}

// A depfile or a header written over the project or a source would destroy
// what the build reads; refused before anything is written.
std::optional<std::string> Overwrites(const Job& job, const std::optional<std::string>& depFile)
{
    if (job.project && SameFile(job.outputFileName, *job.project))
        return "the header " + job.outputFileName + " is the project file";
    if (!depFile)
        return std::nullopt;
    if (job.project && SameFile(*depFile, *job.project))
        return "--depfile " + *depFile + " is the project file";
    if (SameFile(*depFile, job.outputFileName))
        return "--depfile " + *depFile + " is the header";
    for (const core::HeaderSource& source : job.sources) {
        if (SameFile(*depFile, source.fileName))
            return "--depfile " + *depFile + " is the source " + source.fileName;
    }
    return std::nullopt;
}

std::unique_ptr<core::HeaderForm> MakeForm(const Job& job, const Arguments& args)
{
    if (args.form == Arguments::Form::exact)
        return core::MakeExactForm(job.outputStored);
    return std::make_unique<core::CForm>(job.outputStored,
                                         args.braces ? core::CForm::Body::braces : core::CForm::Body::stringLiteral);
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

    for (const core::HeaderSource& source : job.sources) {
        struct stat st {};
        if (::stat(source.fileName.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            return Fail(source.fileName + ": is a folder, not a file");
    }
    if (cForm) {
        const auto identifiers = Identifiers(job, true);
        const auto same = SameIdentifiers(identifiers);
        for (const auto& [later, earlier] : same)
            Fail(job.sources[later].fileName + ": identifier " + identifiers[later] + " is also that of "
                 + job.sources[earlier].fileName);
        if (!same.empty())
            return 1;
    }

    const auto form = MakeForm(job, args);
    if (auto err = core::WriteHeader(job.outputFileName, job.sources, *form, core::ReplacingFile::Commit::KeepIfUnchanged))
        return Fail(core::FileErrorMessage(*err));
    if (!args.depFile)
        return 0;
    std::vector<std::string> prerequisites;
    if (job.project)
        prerequisites.push_back(*job.project);
    for (const core::HeaderSource& source : job.sources)
        prerequisites.push_back(source.fileName);
    if (auto err = WriteDepFile(*args.depFile, job.outputFileName, prerequisites))
        return Fail(core::FileErrorMessage(*err));
    return 0;
}

// Loads the project, or prints why it cannot be loaded.
bool Load(const std::string& project, core::ConversionList& list)
{
    if (auto err = core::LoadConversionList(project, list)) {
        Fail(core::DocumentErrorMessage(*err, project, false));
        return false;
    }
    return true;
}

}  // namespace

int UsageError(const std::string& reason)
{
    std::fprintf(stderr, "orvane-convert: %s\n%s", reason.c_str(), UsageText());
    return 2;
}

int PrintText(const std::string& text)
{
    // A text that did not arrive (a full disk behind a redirection) must not
    // look like success to the script that reads it.
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
        return Fail(core::FileErrorMessage(core::FileErrorFromErrno(errno, {})));
    return 0;
}

int ConvertSources(const Arguments& args)
{
    Job job;
    if (args.output == "-") {
        // Standard output has no name of its own to give the arrays.
        job.outputStored = "stdout.h";
        job.outputFileName = "/dev/stdout";
    } else {
        job.outputStored = ToStored(args.output);
        job.outputFileName = core::ToFileName(args.baseDir, job.outputStored);
    }
    for (const std::string& typed : args.sources) {
        std::string stored = ToStored(typed);
        std::string fileName = core::ToFileName(args.baseDir, stored);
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
