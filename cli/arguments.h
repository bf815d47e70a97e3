#pragma once
// The command line of orvane-convert.

#include "cli/option_values.h"
#include "core/header/cache_policy.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cli {

struct Arguments {
    static constexpr std::uint64_t kDefaultCacheMax = 256 * 1024 * 1024;

    enum class Mode {
        Help,     // -h, --help: print the usage
        Version,  // -V, --version: print the product's version
        Sources,  // --output HEADER SOURCE...: convert the listed files
        Project,  // [PROJECT]: convert the list of a project file
        List,     // --list [PROJECT]: print the project's list
    };
    enum class Form {
        exact,  // the window's output, byte for byte
        c,      // valid, unique identifiers; a header every compiler takes
        asm_,   // the names of c, the data in an assembler source (`source`)
        lwip,   // the names of c, as lwIP httpd's file system with its headers prebuilt
    };
    Mode mode = Mode::Project;
    Form form = Form::exact;
    bool braces = false;                  // Form::c: decimal values instead of a string literal
    bool check = false;                   // report what would not compile, convert nothing
    std::optional<std::string> index;     // Form::c: the name of a lookup table to write, a C identifier
    std::optional<int> gzipMinSaving;     // Form::c: gzip sources that shrink by this many percent (0..100)
    std::string section;                  // Form::c: every array's section, or empty
    unsigned align = 0;                   // Form::c: every array's alignment (a power of two), or 0
    std::optional<std::string> source;    // Form::c, Sources: a C source for the data, as typed; the header declares it
    std::string baseDir;                  // Sources: empty (the current folder) or ending with '/'
    std::string output;                   // Sources: the header as typed; "-" is standard output
    std::vector<std::string> sources;     // Sources: as typed, any number
    std::string project = "setting.orvd"; // Project, List
    std::optional<std::string> depFile;   // Sources, Project

    // Serving headers (Form::c):
    bool brotli = false;                         // with gzip: a brotli variant too
    bool identity = false;                       // with gzip: the bytes as they are too
    std::string urlPrefix;                       // with index: "" or "/ui", no '/' at the end
    std::optional<std::string> spaFallback;      // with index: a relative URL path ("index.html")
    std::vector<core::CacheRule> cacheRules;     // with index: --cache-control, in order
    std::vector<std::string> include, exclude;   // files of folder sources, by relative path
    bool includeHidden = false;                  // folder sources: names starting with '.' too
    bool report = false;                         // print what each file takes
    std::optional<std::uint64_t> budget;         // the most bytes the stored files may take

    // Compressing (with gzip):
    unsigned jobs = 0;                           // threads that compress; 0: as many as the usable cores
    std::optional<std::string> cacheDir;         // the folder of compressed variants, as typed
    std::uint64_t cacheMax = kDefaultCacheMax;   // the most bytes the cache keeps
    bool quiet = false;                          // no progress on a terminal

    bool operator==(const Arguments&) const = default;
};

// Why a command line was refused: a value, which cli/argument_messages
// turns into text in the process's language.
struct ArgumentProblem {
    enum class Kind {
        none,
        unknownOption,        // subject: the option as typed
        ambiguousOption,      // subject: as typed; detail: the options it may mean
        takesNoValue,         // subject: the option's long name
        needsValue,           // subject: as typed
        givenTwice,           // subject: the option's long name
        needsOption,          // subject: the option; detail: what it needs ("--gzip", "--form c")
        badValue,             // subject: the option; detail: its value; rule: which refused it
        notOnStandardOutput,  // subject: an option that needs a header file
        sourceNeedsFiles,     // --source without a name or a header file
        formNeedsSource,      // subject: the form's name
        listTakesOneProject,
        oneProjectAtMost,
    };
    Kind kind = Kind::none;
    std::string subject;
    std::string detail;
    ValueRuleId rule = ValueRuleId::any;  // badValue

    bool operator==(const ArgumentProblem&) const = default;
};

// Parses the arguments after the program name, by getopt_long's conventions
// (options and operands in any order, "--" ends the options, "--opt=value").
// An option may be abbreviated to any prefix that names it alone. The options
// and their rules are the table of cli/option_table.h. On a usage error
// returns no result and sets `problem` to the first problem found.
std::optional<Arguments> ParseArguments(const std::vector<std::string>& args, ArgumentProblem& problem);

}  // namespace cli
