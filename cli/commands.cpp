#include "cli/commands.h"

#include "cli/depfile.h"
#include "cli/diagnostics.h"
#include "cli/messages.h"
#include "cli/plan_messages.h"
#include "core/files/file_system.h"
#include "core/files/parent_folders.h"
#include "core/header/header_plan.h"
#include "core/header/header_request.h"
#include "core/header/header_writer.h"
#include "core/settings/settings_file.h"

#include <cerrno>
#include <cstdio>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace cli {

namespace {

core::FormOptions FormOptionsOf(const Arguments& args)
{
    return {
        .form = args.form == Arguments::Form::c ? core::FormOptions::Form::c : core::FormOptions::Form::exact,
        .braces = args.braces,
        .gzipMinSaving = args.gzipMinSaving,
        .indexName = args.index,
    };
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

// The run and --check are one plan: the run writes from it what --check
// would print nothing about. A build system only needs to rerun when a
// header's content would change, so an unchanged header keeps its time.
int Run(core::PlanRequest request, const Arguments& args)
{
    request.depFile = args.depFile;
    request.readBytes = args.check;
    const core::HeaderPlan plan = core::PlanHeader(request, FormOptionsOf(args));
    if (const int status = Report(plan, args.check); status != 0 || args.check)
        return status;

    // Build tools expect a generator to make its output's folder.
    if (auto err = core::MakeParentFolders(plan.outputFileName))
        return Fail(FileErrorText(*err));
    const auto form = core::MakeForm(plan);
    try {
        if (auto err = core::WriteHeader(plan, *form, core::ReplacingFile::Commit::KeepIfUnchanged))
            return Fail(FileErrorText(*err));
    } catch (const std::bad_alloc&) {
        // --gzip holds a whole source and its compressed copy in memory.
        return Fail(Text(Message::notEnoughMemory, {plan.outputFileName}));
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
    return Run(core::CommandLineRequest(args.baseDir, args.output, args.sources), args);
}

int ConvertProject(const Arguments& args)
{
    core::ConversionList list;
    if (!Load(args.project, list))
        return 1;
    core::PlanRequest request = core::ListRequest(list, core::FolderOfFileName(args.project));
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
