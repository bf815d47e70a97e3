#include "cli/job.h"

#include "core/header/identifiers.h"

#include <unordered_map>

namespace cli {

std::vector<std::string> Identifiers(const Job& job, bool cForm)
{
    std::vector<std::string> identifiers;
    for (const core::HeaderSource& source : job.sources) {
        std::string id = core::ExactIdentifier(job.outputStored, source.stored);
        identifiers.push_back(cForm ? core::ToCIdentifier(id) : std::move(id));
    }
    return identifiers;
}

std::vector<std::string> IdentifierClashes(const Job& job, const std::vector<std::string>& identifiers)
{
    std::vector<std::string> clashes;
    std::unordered_map<std::string, std::size_t> first;
    for (std::size_t i = 0; i < identifiers.size(); ++i) {
        const auto [it, inserted] = first.emplace(identifiers[i], i);
        if (!inserted)
            clashes.push_back(job.sources[i].fileName + ": identifier " + identifiers[i] + " is also that of "
                              + job.sources[it->second].fileName);
    }
    return clashes;
}

}  // namespace cli
