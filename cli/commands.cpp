#include "cli/commands.h"

#include "cli/depfile.h"
#include "core/document_error.h"
#include "core/header_writer.h"
#include "core/path_rules.h"
#include "core/settings_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

namespace cli {

namespace {

int Fail(const std::string& message)
{
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
}

// A path typed on the command line as the list stores it.
std::string ToStored(std::string path)
{
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// A build system only needs to rerun when a header's content would change,
// so an unchanged header keeps its modification time.
int Convert(const core::ConversionList& list, const std::string& baseDir, const Arguments& args,
            std::vector<std::string> prerequisites)
{
    if (auto err = core::WriteHeader(list, baseDir, core::ReplacingFile::Commit::KeepIfUnchanged))
        return Fail(core::FileErrorMessage(*err));
    if (!args.depFile)
        return 0;
    for (int i = 0; i < list.m_nFileCount; ++i)
        prerequisites.push_back(core::ToFileName(baseDir, list.m_strFile[static_cast<std::size_t>(i)]));
    if (auto err = WriteDepFile(*args.depFile, core::ToFileName(baseDir, list.m_strOutputFile), prerequisites))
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

int ConvertSources(const Arguments& args)
{
    core::ConversionList list;
    list.m_strOutputFile = ToStored(args.output);
    for (const std::string& source : args.sources)
        list.Append(ToStored(source));
    return Convert(list, args.baseDir, args, {});
}

int ConvertProject(const Arguments& args)
{
    core::ConversionList list;
    if (!Load(args.project, list))
        return 1;
    return Convert(list, core::GetDirPart(args.project, '/'), args, {args.project});
}

int ListProject(const Arguments& args)
{
    core::ConversionList list;
    if (!Load(args.project, list))
        return 1;
    std::string text = list.m_strOutputFile + '\n';
    for (int i = 0; i < list.m_nFileCount; ++i)
        text += list.m_strFile[static_cast<std::size_t>(i)] + '\n';
    // A list that did not arrive (a full disk behind a redirection) must not
    // look like success to the script that reads it.
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
        return Fail(core::FileErrorMessage(core::FileErrorFromErrno(errno, {})));
    return 0;
}

}  // namespace cli
