// Fuzzes the plan of a header with any bytes as the header's and the
// sources' stored paths and as the --index name. The first byte chooses the
// options (bit 0 the C form, 1 braces, 2 a table, 3 gzip, 4 brotli, 5
// identity, 6 the data apart in a source, 7 lwIP's file system instead of
// either form); the rest is split at NUL bytes into the header's path, the table's name and
// the sources' paths. Only the naming half of the plan runs: it looks at no file. A C-form plan that refuses no name
// must declare only valid, unique names that are no keywords and no library's; every name it calls taken must be
// taken. An exact-form name that is an identifier and still flawed is reported; a data source's #include is
// refused exactly when the header's file name holds what it cannot spell.

#include "core/header/header_plan.h"
#include "core/header/identifiers.h"
#include "core/header/index_table.h"
#include "core/header/lwip_form.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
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
        || kind == Kind::indexNameClash || kind == Kind::macroClash || kind == Kind::guardFlaw;
}

bool Reported(const core::HeaderPlan& plan, core::PlanProblemKind kind, const std::string& name)
{
    for (const core::PlanProblem& problem : plan.problems) {
        if (problem.kind == kind && problem.name == name)
            return true;
    }
    return false;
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
    if ((flags & 64) != 0)
        options.storage = core::FormOptions::Storage::source;
    if ((flags & 128) != 0)
        options.form = core::FormOptions::Form::lwip;
    core::HeaderPlan plan;
    plan.options = options;
    plan.outputStored = fields[0];
    // Enough sources for every kind of clash; more only slow the search.
    for (std::size_t i = 2; i < fields.size() && i < 18; ++i)
        plan.sources.push_back({.stored = fields[i], .fileName = std::to_string(i)});
    core::NameSources(plan);
    if (options.form == core::FormOptions::Form::exact) {
        for (const core::PlannedSource& source : plan.sources) {
            Check(source.names.size() == 1, "the exact form declares one name a source");
            const core::CNameFlaw flaw = core::CNameFlawOf(source.names.front());
            if (flaw != core::CNameFlaw::none && flaw != core::CNameFlaw::notIdentifier)
                Check(Reported(plan, core::PlanProblemKind::exactNameFlaw, source.names.front()),
                      "an exact identifier that cannot be declared is reported");
        }
        return 0;
    }

    // Every name the header declares, with how often; its own names too.
    std::map<std::string, int> declared;
    for (const std::string_view name : core::kHeaderNames)
        ++declared[std::string(name)];
    if (options.form == core::FormOptions::Form::lwip) {
        for (const std::string_view name : core::kLwipNames)
            ++declared[std::string(name)];
    }
    if (const core::CNameFlaw flaw = core::CNameFlawOf(plan.guard); flaw != core::CNameFlaw::none)
        Check(flaw != core::CNameFlaw::notIdentifier && flaw != core::CNameFlaw::reserved
                  && Reported(plan, core::PlanProblemKind::guardFlaw, plan.guard),
              "an include guard is an unreserved identifier, and one that cannot be declared is reported");
    if (options.storage == core::FormOptions::Storage::source) {
        const std::string included = core::IncludedFileName(plan.outputStored);
        const bool unspellable = included.find_first_of("\"\n\r") != std::string::npos
            || included.find("??") != std::string::npos;
        Check(unspellable == Reported(plan, core::PlanProblemKind::includeNameFlaw, included),
              "a data source's #include is refused exactly when it cannot be spelled");
    }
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
    // The header's own names are exempt from the flaws: it uses the library's
    // namespace std, and its macros are chosen.
    std::set<std::string> own(std::begin(core::kHeaderNames), std::end(core::kHeaderNames));
    own.insert(std::begin(core::kIndexMacros), std::end(core::kIndexMacros));
    own.insert(std::begin(core::kLwipNames), std::end(core::kLwipNames));
    for (const auto& [name, count] : declared) {
        Check(count == 1, "an accepted header declares every name once");
        Check(own.count(name) != 0 || core::CNameFlawOf(name) == core::CNameFlaw::none,
              "an accepted header declares only valid names");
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
        if (options.form == core::FormOptions::Form::lwip) {
            const std::string root = entries.empty() ? "NULL" : plan.indexNames.front();
            Check(core::LwipFileList(plan.indexNames, entries, {}).find("#define FS_ROOT " + root + "\n")
                      != std::string::npos,
                  "lwIP's file list is written, its root the table");
        } else if (options.storage == core::FormOptions::Storage::source) {
            const core::SplitTable split = core::ExternalIndexTable(plan.indexNames, entries, {});
            Check(!split.declarations.empty() && !split.definitions.empty(), "a split table is written");
        } else {
            Check(!core::IndexTable(plan.indexNames, entries, {}).empty(), "a table is written");
        }
    }
    return 0;
}
