#include "cli/job.h"

#include "core/identifiers.h"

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

std::vector<std::pair<std::size_t, std::size_t>> SameIdentifiers(const std::vector<std::string>& identifiers)
{
    std::vector<std::pair<std::size_t, std::size_t>> same;
    std::unordered_map<std::string, std::size_t> first;
    for (std::size_t i = 0; i < identifiers.size(); ++i) {
        const auto [it, inserted] = first.emplace(identifiers[i], i);
        if (!inserted)
            same.emplace_back(i, it->second);
    }
    return same;
}

}  // namespace cli
