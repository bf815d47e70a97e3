#pragma once
// The plan of a header: from its sources and the form's options, every name
// the header will declare and every problem, as values. A run writes from the
// plan and a check prints its problems, so the two cannot disagree.
//
// What the plan guarantees for the C form: when no problem refuses it, every
// declared name (arrays, lengths, include guard, the lookup table's names) is
// a C and C++ identifier that is no keyword, not reserved and unique in the
// header, so the header compiles.

#include "core/files/file_error.h"
#include "core/header/cache_policy.h"
#include "core/header/identifiers.h"
#include "core/header/source_tree.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// How a header spells its sources.
struct FormOptions {
    enum class Form {
        exact,  // the window's output, byte for byte
        c,      // valid, unique identifiers; a header every compiler takes
    };
    Form form = Form::exact;
    bool braces = false;                     // c: decimal values instead of a string literal
    std::optional<int> gzipMinSaving{};      // c: gzip sources that shrink by this many percent (0..100)
    std::optional<std::string> indexName{};  // c: the name of a lookup table to write
    // With gzipMinSaving: also a brotli variant, kept when it saves as much
    // and is smaller than the gzip variant.
    bool brotli = false;
    // With gzipMinSaving: also the bytes as they are, beside a gzip variant.
    bool identity = false;
    std::string urlPrefix{};  // "" or a path such as "/ui" that every URL path starts with
    // A stored path ('/' separators) whose entry answers missing routes.
    std::optional<std::string> spaFallback{};
    std::vector<CacheRule> cacheRules{};
    // The most bytes all stored variants may take together.
    std::optional<std::uint64_t> budget{};

    enum class Storage {
        header,    // static arrays in the header: each file that includes it has its copy
        source,    // defined once in PlanRequest::dataFileName (a C source); the header declares them
        assembly,  // defined in PlanRequest::dataFileName, an assembler source that .incbin's the files
    };
    Storage storage = Storage::header;  // c
    std::string section{};              // c: every array's section, or empty; a name of [A-Za-z0-9_.$]
    unsigned align = 0;                 // c: every array's alignment (a power of two), or 0

    // Whether the header serves its files: compressed variants or a table.
    bool Serves() const { return indexName || gzipMinSaving || budget; }
};

// The names a C-form header declares, as suffixes: for each source after its
// array's identifier, for the lookup table after its name. A new declared name
// is one line in one of these tables (and its enumerator); the plan then keeps
// it valid and unique with all the others.
struct DeclaredName {
    std::string_view suffix;
};
// The variants' names are declared only when FormOptions asks for them
// (SourceDeclares); a source's array holds the gzip or identity variant.
enum class SourceName : std::size_t { array, length, brotli, brotliLength, identity, identityLength };
inline constexpr DeclaredName kSourceNames[] = {
    {.suffix = ""},               // SourceName::array: the bytes and a NUL
    {.suffix = "_len"},           // SourceName::length
    {.suffix = "_br"},            // SourceName::brotli: the brotli variant (--brotli)
    {.suffix = "_br_len"},        // SourceName::brotliLength
    {.suffix = "_identity"},      // SourceName::identity: the bytes as they are beside gzip (--identity)
    {.suffix = "_identity_len"},  // SourceName::identityLength
};
// Whether a C-form header with `options` declares `name` for each source.
bool SourceDeclares(const FormOptions& options, SourceName name);

enum class IndexName : std::size_t { table, entry, count, order, findN, find, etagMatches, accepts, choose, formatVersion };
inline constexpr DeclaredName kIndexNames[] = {
    {.suffix = ""},               // IndexName::table
    {.suffix = "_entry"},         // IndexName::entry: the struct of an entry
    {.suffix = "_count"},         // IndexName::count
    {.suffix = "_order"},         // IndexName::order: how a path compares with an entry's
    {.suffix = "_find_n"},        // IndexName::findN: the lookup of a path with its length
    {.suffix = "_find"},          // IndexName::find: the lookup function
    {.suffix = "_etag_matches"},  // IndexName::etagMatches: If-None-Match
    {.suffix = "_accepts"},       // IndexName::accepts: an Accept-Encoding q-value
    {.suffix = "_choose"},        // IndexName::choose: the variant to send
    {.suffix = "_FORMAT_VERSION"},  // IndexName::formatVersion: a macro, the table's layout
};
// The macros a table's header defines (once, whatever the table's name).
inline constexpr std::string_view kIndexMacros[] = {"ORVANE_INLINE", "ORVANE_NULL"};

// The names every C-form header declares or uses at file scope besides the
// plan's: its placement hook and the C++ accessors. Like kIndexMacros, a
// source's or the table's name or the guard equal to one would break the
// header.
inline constexpr std::string_view kHeaderNames[] = {
    "ORVANE_DATA_ATTR",  // the placement hook, a macro
    "ORVANE_ACCESSORS",  // defined once the accessors are
    "orvane",            // their namespace
    "std",               // the namespace they use
    "orvane_no_data",    // declared by a data source without arrays, which C would take for an empty unit
};

// One source as a request names it.
struct RequestedSource {
    std::string stored{};    // the path as stored: what names its array
    std::string fileName{};  // where its bytes are read
    // A folder adds the regular files below it (the command line); otherwise
    // a folder is a problem (a list names files).
    bool folderAddsFiles = false;
    // Refused before it is looked at (an absolute path outside --base).
    bool outsideBase = false;
};

// What a header is to be made of.
struct PlanRequest {
    std::string outputStored{};    // names the arrays and the include guard
    std::string outputFileName{};  // where the header goes
    std::vector<RequestedSource> sources{};
    std::optional<std::string> project{};  // the project file the list came from
    std::optional<std::string> depFile{};
    TreeFilter filter{};  // of the files a folder source adds
    // FormOptions::Storage::source and assembly: where the data goes; the
    // header at outputFileName declares it.
    std::optional<std::string> dataFileName{};
    // Also read every byte, for the problems only bytes show (the exact
    // form's bytes above 127), which never keep a header from being written.
    bool readBytes = false;
};

enum class PlanProblemKind {
    // The run refuses these as well.
    unreadable,       // `error`: a source that cannot be looked at (missing, access denied...)
    folder,           // a list names a folder
    notRegularFile,   // a pipe, a device...
    nameClash,        // `name` is also declared for `other` (a source's file name)
    guardClash,       // `name` is also the include guard
    guardFlaw,        // the include guard `name` of the header `file` is `flaw` (a library's macro...): a usage error
    // With Storage::source: the header's file name `name`, which the data
    // source #includes, holds `other` ("\"", "\n", "\r" or "??", a
    // trigraph's start), which no #include "..." can spell.
    includeNameFlaw,
    nameFlaw,         // `name` is `flaw` (a keyword...), from `file`
    backslashInName,  // a file below a folder whose name holds '\\', the stored separator
    rootFolder,       // a folder source that is the root of a file system (IsRootFolder)
    outsideBase,      // an absolute source outside --base
    folderBlocked,    // the folder of the header, depfile or data `file` cannot be made: `error` names what is in the way
    outputIsFolder,   // the header, depfile or data `file` is a folder
    outputIsDevice,   // the header, depfile or data `file` names a device (`error`, FileErrorCause::deviceName)
    givenTwice,       // c: the source `file` is the earlier source `other`, however spelled
    unreachableUrl,   // with a table, no URL reaches `file`: its path holds `name` ("?" or "#")
    fallbackMissing,  // the fallback page `name` is none of the sources
    // `name` is one of the header's own names (kHeaderNames, and with a table
    // kIndexMacros); from `file`, or when `file` is empty the table's name or
    // the include guard (then a usage error).
    macroClash,
    // Usage errors: refused before any source is read.
    indexNameFlaw,    // --index `name` is `flaw`
    indexNameClash,   // the table's `name` is also declared for `other`, or is the guard when `other` is empty
    headerIsProject,  // the header would overwrite the project
    sourceIsHeader,   // the header `file` is the source `other`, however spelled
    depFileIsProject,
    depFileIsHeader,
    depFileIsSource,    // `other` is the source
    dataFileIsProject,  // the data file `file` would overwrite the project
    dataFileIsHeader,
    dataFileIsDepFile,
    dataFileIsSource,  // `other` is the source
    // The exact form writes these as they are; its header then does not compile.
    notCIdentifier,  // `name` has `flaws`
    exactClash,      // `name` is also that of `other`
    exactNameFlaw,   // `name` is an identifier but `flaw` (reserved, a library's name...)
    highBytes,       // bytes above 127, which C++ rejects in const char
    emptySource,     // "[ 0] = {}", which compilers reject when pedantic
};

enum class Severity {
    noCompile,  // written all the same (exact form), but not compiled
    refused,    // nothing is written; exit status 1
    usage,      // nothing is written or read; exit status 2
};

struct PlanProblem {
    PlanProblemKind kind{};
    std::string file{};   // the file concerned (a source's file name, the header, the depfile)
    std::string name{};   // the identifier concerned
    std::string other{};  // the other file, when two meet
    CNameFlaw flaw = CNameFlaw::none;
    std::vector<IdentifierFlaw> flaws{};
    FileError error{};

    Severity severity() const;
};

struct PlannedSource {
    std::string stored{};
    std::string fileName{};
    std::uint64_t length = 0;  // as found when planning; the run states what it reads
    // Its declared names, by SourceName (the exact form has its array's only;
    // a name the options do not declare is empty).
    std::vector<std::string> names{};

    const std::string& Name(SourceName n) const { return names[static_cast<std::size_t>(n)]; }
};

struct HeaderPlan {
    FormOptions options;
    std::string outputStored;
    std::string outputFileName;
    std::string dataFileName;  // FormOptions::Storage::source and assembly: the request's
    std::string guard;         // C form
    std::vector<PlannedSource> sources;
    // By IndexName; empty without a table.
    std::vector<std::string> indexNames;
    // The folders read for folder sources: a build reruns when one changes.
    std::vector<std::string> folders;
    std::vector<PlanProblem> problems;

    const std::string& Index(IndexName n) const { return indexNames[static_cast<std::size_t>(n)]; }
    // The worst severity among the problems; nullopt when there is none.
    std::optional<Severity> Worst() const;
    bool Refused() const;
};

// The file name by which the data source of FormOptions::Storage::source
// includes its header: the stored path's last part.
std::string IncludedFileName(std::string_view outputStored);

// The naming half of PlanHeader, which looks at no file: from `plan`'s
// options, outputStored and its sources' stored paths and file names, sets
// the guard, every source's names and the index names, and adds the problems
// of those names.
void NameSources(HeaderPlan& plan);

// Plans the header. Looks at every source (and, with readBytes, reads it),
// walks folder sources, and never writes anything; a problem is a value in
// the plan, never a failure of the call.
HeaderPlan PlanHeader(const PlanRequest& request, const FormOptions& options);

}  // namespace core
