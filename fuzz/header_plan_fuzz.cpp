// Fuzzes the plan of a header with any bytes as the header's and the
// sources' stored paths and as the --index name. The first byte chooses the
// options (bit 0 the C form, 1 braces, 2 a table, 3 gzip); the rest is split
// at NUL bytes into the header's path, the table's name and the sources'
// paths. Only the naming half of the plan runs: it looks at no file.
// A C-form plan that refuses no name must declare only valid, unique names
// that are no keywords; every name it calls taken must be taken.

#include "core/header/header_plan.h"
#include "core/header/identifiers.h"
#include "core/header/index_table.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

bool RefusesNames(core::PlanProblemKind kind)
{
    using Kind = core::PlanProblemKind;
    return kind == Kind::nameClash || kind == Kind::guardClash || kind == Kind::nameFlaw || kind == Kind::indexNameFlaw
        || kind == Kind::indexNameClash || kind == Kind::macroClash;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const unsigned flags = data[0];
    std::vector<std::string> fields(1);
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] == 0)
            fields.emplace_back();
        else
            fields.back() += static_cast<char>(data[i]);
    }
    core::FormOptions options{.form = (flags & 1) != 0 ? core::FormOptions::Form::c : core::FormOptions::Form::exact,
                              .braces = (flags & 2) != 0};
    if ((flags & 4) != 0 && fields.size() > 1)
        options.indexName = fields[1];
    if ((flags & 8) != 0)
        options.gzipMinSaving = 10;
    options.brotli = (flags & 16) != 0;
    options.identity = (flags & 32) != 0;
    core::HeaderPlan plan;
    plan.options = options;
    plan.outputStored = fields[0];
    // Enough sources for every kind of clash; more only slow the search.
    for (std::size_t i = 2; i < fields.size() && i < 18; ++i)
        plan.sources.push_back({.stored = fields[i], .fileName = std::to_string(i)});
    core::NameSources(plan);
    if (options.form == core::FormOptions::Form::exact) {
        for (const core::PlannedSource& source : plan.sources)
            Check(source.names.size() == 1, "the exact form declares one name a source");
        return 0;
    }

    // Every name the header declares, with how often.
    std::map<std::string, int> declared;
    Check(core::CNameFlawOf(plan.guard) == core::CNameFlaw::none, "the include guard is a valid name");
    ++declared[plan.guard];
    for (const std::string& name : plan.indexNames)
        ++declared[name];
    if (!plan.indexNames.empty()) {
        for (const std::string_view macro : core::kIndexMacros)
            ++declared[std::string(macro)];
    }
    for (const core::PlannedSource& source : plan.sources) {
        Check(source.names.size() == std::size(core::kSourceNames), "every source has all its names");
        const core::CNameFlaw flaw = core::CNameFlawOf(source.Name(core::SourceName::array));
        Check(flaw != core::CNameFlaw::notIdentifier && flaw != core::CNameFlaw::reserved,
              "an array's name is an unreserved identifier");
        for (std::size_t n = 0; n < source.names.size(); ++n) {
            const bool declares = core::SourceDeclares(options, static_cast<core::SourceName>(n));
            Check(source.names[n].empty() != declares, "a source has the names its options declare, and no other");
            if (declares)
                ++declared[source.names[n]];
        }
    }
    bool refused = false;
    for (const core::PlanProblem& problem : plan.problems) {
        refused = refused || RefusesNames(problem.kind);
        if (problem.kind == core::PlanProblemKind::nameClash || problem.kind == core::PlanProblemKind::guardClash
            || problem.kind == core::PlanProblemKind::indexNameClash
            || problem.kind == core::PlanProblemKind::macroClash)
            Check(declared[problem.name] >= 2, "a name called taken is declared twice");
        if (problem.kind == core::PlanProblemKind::nameFlaw || problem.kind == core::PlanProblemKind::indexNameFlaw)
            Check(core::CNameFlawOf(problem.name) == problem.flaw, "a flawed name has the flaw it is called");
    }
    if (refused)
        return 0;
    for (const auto& [name, count] : declared) {
        Check(count == 1, "an accepted header declares every name once");
        Check(core::CNameFlawOf(name) == core::CNameFlaw::none, "an accepted header declares only valid names");
    }
    if (!plan.indexNames.empty()) {
        std::vector<core::IndexEntry> entries;
        for (const core::PlannedSource& source : plan.sources)
            entries.push_back({.urlPath = core::UrlPath(source.stored),
                               .identifier = source.Name(core::SourceName::array),
                               .length = source.length,
                               .mimeType = "text/html",
                               .etag = "\"0\"",
                               .cacheControl = "no-cache"});
        Check(!core::IndexTable(plan.indexNames, entries, {}).empty(), "a table is written");
    }
    return 0;
}
