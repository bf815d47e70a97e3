#pragma once
// The two ways a header's sources are named: a conversion list (the window
// and a project file) and a command line.

#include "core/header/header_plan.h"
#include "core/settings/conversion_list.h"

#include <string>
#include <vector>

namespace core {

// The header and the sources of `list` (its slots 0 .. m_nFileCount-1, which
// the caller has checked), stored paths taken relative to `folder` (ending
// with one of kFileNameSeparators, or empty for the current folder). A stored
// path that begins with a separator stays inside `folder` also when that is
// the current folder, instead of naming the root. Each source names a file.
PlanRequest ListRequest(const ConversionList& list, const std::string& folder);

// Where a file name typed on a command line (the header, or a file written
// beside it) lies: itself when absolute (IsAbsoluteFileName), else as typed
// against `baseDir`, with the separators and "./" of CommandLineRequest.
std::string TypedFileName(const std::string& baseDir, const std::string& typed);

// The header and sources as typed on a command line, relative to `baseDir`
// (ending with '/', or empty for the current folder), with '/' or '\\' as
// separators and a leading "./" dropped. `output` "-" is standard output, its
// arrays named as for "stdout.h"; an absolute `output` (IsAbsoluteFileName:
// on Windows also "C:\...") is written where it names and names the arrays by
// its file name alone. An absolute source is read where it names; with a
// `baseDir` it is stored relative to it, and refused
// (RequestedSource::outsideBase) when it lies outside it. A folder adds its
// files.
PlanRequest CommandLineRequest(const std::string& baseDir, const std::string& output,
                               const std::vector<std::string>& sources);

}  // namespace core
