#pragma once
// One header to write, as the command line or a project describes it.

#include "core/header_writer.h"

#include <optional>
#include <string>
#include <vector>

namespace cli {

struct Job {
    std::string outputStored;               // names the arrays
    std::string outputFileName;             // where the header goes
    std::vector<core::HeaderSource> sources;
    std::optional<std::string> project;     // the project file the list came from
};

// The identifier each source's array gets in the chosen form, in order.
std::vector<std::string> Identifiers(const Job& job, bool cForm);

// Each later source whose identifier an earlier one already has, with the
// earlier one's index: {later, earlier}.
std::vector<std::pair<std::size_t, std::size_t>> SameIdentifiers(const std::vector<std::string>& identifiers);

}  // namespace cli
