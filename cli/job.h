#pragma once
// One header to write, as the command line or a project describes it.

#include "core/header/header_writer.h"

#include <optional>
#include <string>
#include <vector>

namespace cli {

struct Job {
    std::string outputStored;               // names the arrays
    std::string outputFileName;             // where the header goes
    std::vector<core::HeaderSource> sources;
    std::optional<std::string> project;     // the project file the list came from
    std::vector<std::string> folders;       // folders whose files are among the sources
};

// The identifier each source's array gets in the chosen form, in order.
std::vector<std::string> Identifiers(const Job& job, bool cForm);

// "LATER: identifier ID is also that of EARLIER" for each later source whose
// identifier (from Identifiers) an earlier one already has.
std::vector<std::string> IdentifierClashes(const Job& job, const std::vector<std::string>& identifiers);

}  // namespace cli
