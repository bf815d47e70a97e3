#include "core/header/header_request.h"

#include "core/files/file_system.h"
#include "core/path_rules.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

namespace core {

namespace {

namespace fs = std::filesystem;

// A path typed on the command line as the list stores it. A leading "./" (as
// `find .` prints it) would otherwise end up in the identifiers.
std::string ToStored(std::string path)
{
    std::replace(path.begin(), path.end(), '/', '\\');
    while (path.size() > 2 && path.compare(0, 2, ".\\") == 0)
        path.erase(0, 2);
    return path;
}

std::string ListFileName(const std::string& folder, const std::string& stored)
{
    if (folder.empty() && !stored.empty() && stored.front() == '\\')
        return ToFileName("./", stored.substr(1));
    return ToFileName(folder, stored);
}

// `path` relative to `base` when it lies inside it ("" for the base itself),
// with '/' separators. Compared as written first, then with links resolved.
std::optional<std::string> InsideBase(const std::string& base, const std::string& path)
{
    std::error_code ec;
    const auto relative = [](const fs::path& p, const fs::path& b) -> std::optional<std::string> {
        const fs::path rel = p.lexically_relative(b);
        if (rel.empty() || *rel.begin() == "..")
            return std::nullopt;
        return rel == "." ? std::string() : FromFsPath(rel);
    };
    const fs::path basePath = fs::absolute(ToFsPath(base) / ".", ec).lexically_normal();
    if (ec)
        return std::nullopt;
    if (auto rel = relative(ToFsPath(path).lexically_normal(), basePath))
        return rel;
    const fs::path realBase = fs::weakly_canonical(basePath, ec);
    if (ec)
        return std::nullopt;
    const fs::path realPath = fs::weakly_canonical(ToFsPath(path), ec);
    if (ec)
        return std::nullopt;
    return relative(realPath, realBase);
}

}  // namespace

PlanRequest ListRequest(const ConversionList& list, const std::string& folder)
{
    PlanRequest request;
    request.outputStored = list.m_strOutputFile;
    request.outputFileName = ListFileName(folder, list.m_strOutputFile);
    for (int i = 0; i < list.m_nFileCount; ++i) {
        const std::string& stored = list.m_strFile[static_cast<std::size_t>(i)];
        request.sources.push_back({.stored = stored, .fileName = ListFileName(folder, stored)});
    }
    return request;
}

std::string TypedFileName(const std::string& baseDir, const std::string& typed)
{
    return IsAbsoluteFileName(typed) ? typed : ToFileName(baseDir, ToStored(typed));
}

PlanRequest CommandLineRequest(const std::string& baseDir, const std::string& output,
                               const std::vector<std::string>& sources)
{
    PlanRequest request;
    if (output == "-") {
        // Standard output has no name of its own to give the arrays.
        request.outputStored = "stdout.h";
        request.outputFileName = kStandardOutputName;
    } else if (IsAbsoluteFileName(output)) {
        // A build writes the header into its own tree, wherever that is: the
        // arrays take their names from the header's file name alone, so they
        // do not change with the build's folder.
        request.outputStored = GetFilePart(output, kFileNameSeparators);
        request.outputFileName = output;
    } else {
        request.outputStored = ToStored(output);
        request.outputFileName = TypedFileName(baseDir, output);
    }
    for (const std::string& typed : sources) {
        RequestedSource source{.folderAddsFiles = true};
        if (IsAbsoluteFileName(typed)) {
            source.fileName = typed;
            if (baseDir.empty()) {
                source.stored = ToStored(typed);
            } else if (const auto inside = InsideBase(baseDir, typed)) {
                source.stored = ToStored(*inside);
            } else {
                source.outsideBase = true;
            }
        } else {
            source.stored = ToStored(typed);
            source.fileName = ToFileName(baseDir, source.stored);
        }
        request.sources.push_back(std::move(source));
    }
    return request;
}

}  // namespace core
