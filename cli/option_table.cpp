/*
 * Keeps the forms, the value rules and the options of the command line as three constant tables,
 * with the lookups that other code reads them through. An option row ties its names and help texts
 * to a rule for its value, a function that stores the value in Arguments and one that tells from
 * Arguments whether the option is in effect. A rule judges a value twice over: `problem` in C++
 * and `cmakeChecks` as regular expressions for CMake, and the two have to agree. A value must pass
 * its rule before `apply` sees it. Ids are used as row numbers, which a compile-time check guards.
 */
#include "cli/option_table.h"

#include "cli/option_values.h"
#include "core/header/c_keywords.h"
#include "core/header/identifiers.h"

#include <cstddef>
#include <iterator>

namespace cli {

namespace {

// The capability bits decide which options go with a form. `c` and `asm` both have kNamedArrays,
// so --index or --gzip fits either; `asm` lacks kStringBody, which --braces asks for. `asm` uses
// the same core form as `c` and differs in the `assembly` flag. The row order is also the order of
// the names in the completion, the CMake lists and the manual, and the first row is what
// FirstFormWith falls back to.
constexpr FormRow kForms[] = {
    {.form = Arguments::Form::exact,
     .name = "exact",
     .capabilities = kAnyForm,
     .core = core::FormOptions::Form::exact,
     .assembly = false,
     .help = {.english = "      --form exact     const char arrays, byte for byte the window's output\n",
              .japanese = "      --form exact     const char の配列。ウィンドウの出力とバイト単位で同じ\n"},
     .man = "*exact* (the default) writes the window's output byte for byte: a\n"
            "*const char* array of decimal values per source, CR LF line ends.\n"},
    {.form = Arguments::Form::c,
     .name = "c",
     .capabilities = kNamedArrays | kStringBody,
     .core = core::FormOptions::Form::c,
     .assembly = false,
     .help = {.english = "      --form c         static const unsigned char arrays with valid, unique\n"
                         "                       names, a NUL after the bytes, NAME_len and an include\n"
                         "                       guard: a header every C and C++ compiler takes\n",
              .japanese = "      --form c         正しく重複のない名前の static const unsigned char の\n"
                          "                       配列、バイトの後の NUL、NAME_len とインクルード\n"
                          "                       ガード: どの C / C++ コンパイラーも受け付けるヘッダー\n"},
     .man = "*c* writes a header that every C and C++ compiler takes: valid unique\n"
            "identifiers, *static const unsigned char* _NAME_[] with a NUL after the\n"
            "bytes, *static const unsigned int* _NAME_\\_len (*unsigned long long* for\n"
            "a source of 4 GiB or more), an include guard and LF line ends. See\n"
            "*NAMES*.\n"},
    {.form = Arguments::Form::asm_,
     .name = "asm",
     .capabilities = kNamedArrays,
     .core = core::FormOptions::Form::c,
     .assembly = true,
     .help = {.english = "      --form asm       the names of --form c, the data in the assembler source\n"
                         "                       --source FILE that .incbin's the files (GNU as, clang;\n"
                         "                       ELF), HEADER declaring it; a gzipped source is written\n"
                         "                       beside FILE\n",
              .japanese = "      --form asm       --form c と同じ名前。データはファイルを .incbin する\n"
                          "                       アセンブラー ソース --source FILE に置き (GNU as、clang;\n"
                          "                       ELF)、HEADER はその宣言。gzip したソースは FILE の横に書く\n"},
     .man = "*asm* needs *--source* _FILE_: it writes _FILE_ as an assembler source\n"
            "for GNU as and clang's integrated assembler on ELF that takes each\n"
            "source's bytes with *.incbin* (by absolute path) under the names and\n"
            "lengths of *c*, and _HEADER_ declaring them as with *--source*, the\n"
            "*--index* table included. A gzipped source is written beside _FILE_ as\n"
            "_FILE_._HASH_.gz (_HASH_ from the array's name) and included from\n"
            "there. The source names a hash of each file's bytes, so it changes\n"
            "whenever they do; an assembly of a file whose length changed since\n"
            "the conversion fails, naming the file.\n"
            "*--index*, *--gzip*, *--section* and *--align* apply as with *c*.\n"},
};

// A rule of one regular expression that good values match.
template <const char* kPattern, Message kProblem> std::vector<CMakeCheck> Matches()
{
    // The pattern is a template argument, so that each rule gets a plain function without state
    // that fits the table's `cmakeChecks`. C++ takes no string literal as such an argument, which
    // is why the patterns below are named arrays.
    return {{.pattern = kPattern, .refuses = false, .problem = kProblem}};
}

// Makes a rule's `problem` function out of a yes-or-no test and the one message for a bad value. A
// value that can be wrong in several ways needs a function of its own, as IdentifierRefusal and
// UrlPrefixRefusal are.
template <bool (*kGood)(std::string_view), Message kProblem> std::optional<Message> Refusal(std::string_view value)
{
    // The message is wrapped in an optional by hand because std::nullopt and a bare Message have
    // no common type for the conditional.
    return kGood(value) ? std::nullopt : std::optional<Message>(kProblem);
}

// Leading zeros are skipped, then one digit, two digits or 100 may follow: "0", "007" and "100"
// match. "101" does not, as no alternative takes three digits other than 100, and neither does an
// empty value. Percentage() judges the same values on the command line, so a new range has to go
// into both.
constexpr char kPercentagePattern[] = "^0*([0-9]|[1-9][0-9]|100)$";
// Inside the brackets '.' and '$' are ordinary characters. The '+' refuses an empty name, which
// --section needs, since an empty `section` in Arguments means that none was given.
constexpr char kSectionPattern[] = "^[A-Za-z0-9_.$]+$";
// A regular expression cannot test for a power of two, so all seventeen from 1 to 65536 are
// listed. The anchors make the whole value count: "64" and "064" match, while "48" and "0" do not.
// Refusing 0 matters because `align` uses it for "not given".
constexpr char kAlignmentPattern[] = "^0*(1|2|4|8|16|32|64|128|256|512|1024|2048|4096|8192|16384|32768|65536)$";
// The flaws of UrlPrefixFlawOf, in its order.
std::vector<CMakeCheck> UrlPrefixChecks()
{
    // The order decides which message a value with several flaws gets. "ui?x" already fails the
    // first pattern, for its missing slash; "/ui?x" passes the first two and is caught by the
    // third, the one that refuses on a match. An empty value passes all three. The second takes
    // the bytes from space to '~', so control characters and anything outside ASCII are refused.
    return {
        {.pattern = "^(/.*)?$", .refuses = false, .problem = Message::urlPrefixNoSlash},
        {.pattern = "^[ -~]*$", .refuses = false, .problem = Message::urlPrefixUnprintable},
        {.pattern = "[?#].*", .refuses = true, .problem = Message::urlPrefixQuery},
    };
}
// Looks at the last character alone: it must exist and not be a slash. "index.html" and
// "app/index.html" match, an empty value and "app/" do not.
constexpr char kFallbackPattern[] = "[^/]$";
// The part before the first '=' must not be empty and, by its character class, ends there; later
// ones belong to the value, so "*.js=max-age=60" is the pattern "*.js" with the value
// "max-age=60". The value needs at least one character and is limited to printable ASCII, while
// the pattern may hold other bytes.
constexpr char kCacheRulePattern[] = "^[^=]+=[ -~]+$";
// CMake's regular expressions have no {n}: twelve digits at most, spelled out.
constexpr char kJobCountPattern[] = "^0*([1-9][0-9]?[0-9]?|10[01][0-9]|102[0-4])$";
// Leading zeros do not count towards the twelve digits, because "0*" takes them first. One
// upper-case K or M may follow: "256M" and "4096" match, "256m", "1.5M" and a lone "K" do not. The
// limit on digits keeps the number far inside 64 bits even after a multiplication by 1048576.
// --budget and --cache-max share this pattern.
constexpr char kSizePattern[] = "^0*[0-9][0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[KM]?$";

// The flaws of core::CNameFlawOf, in its order.
std::optional<Message> IdentifierRefusal(std::string_view value)
{
    // Each flaw has a message of its own, so the user learns why a name is refused. The switch has
    // no default, which lets a compiler warn when CNameFlaw gains a value that is not handled
    // here.
    switch (core::CNameFlawOf(value)) {
    case core::CNameFlaw::none: return std::nullopt;
    case core::CNameFlaw::notIdentifier: return Message::nameIsNoIdentifier;
    case core::CNameFlaw::keyword: return Message::nameIsKeyword;
    case core::CNameFlaw::reserved: return Message::nameIsReserved;
    case core::CNameFlaw::predefined: return Message::nameIsPredefined;
    // Too many for the CMake module's checks: the plan refuses them, with
    // the table's other names, and the run exits 2 all the same.
    case core::CNameFlaw::library: return std::nullopt;
    }
    // Reached only by a value outside the cases above. It refuses the name, so an unknown flaw
    // does not pass as a good identifier.
    return Message::nameIsNoIdentifier;
}

// The counterpart of IdentifierRefusal for CMake. The keywords come from core::CKeywords() when
// the checks are made, so a word added there reaches the generated CMake file without a change
// here, and the stored file then has to be written again.
std::vector<CMakeCheck> IdentifierChecks()
{
    std::string keywords;
    // Joins the words with '|' between them and none at the ends; a stray one would add an empty
    // alternative to the pattern.
    for (const std::string_view keyword : core::CKeywords())
        keywords += (keywords.empty() ? "" : "|") + std::string(keyword);
    // The first pattern tells what a name must look like, the other three what it must not be. In
    // "^_|__" the '|' splits the whole pattern: an underscore at the start or two in a row
    // anywhere, so "_x" and "a__b" are refused and "a_b" is not. The keywords need their
    // parentheses, or '^' would bind to the first word and '$' to the last alone, and a name such
    // as "printer" would be refused for the "int" inside it.
    return {
        {.pattern = "^[A-Za-z_][A-Za-z0-9_]*$", .refuses = false, .problem = Message::nameIsNoIdentifier},
        {.pattern = "^_|__", .refuses = true, .problem = Message::nameIsReserved},
        {.pattern = "^(" + keywords + ")$", .refuses = true, .problem = Message::nameIsKeyword},
        {.pattern = "^(main|linux|unix)$", .refuses = true, .problem = Message::nameIsPredefined},
    };
}

// Builds the pattern from the form table, now "^(exact|c|asm)$", so a new form is accepted by the
// CMake module and by FormNamed at once.
std::vector<CMakeCheck> FormChecks()
{
    std::string names;
    for (const FormRow& form : kForms)
        names += (names.empty() ? "" : "|") + std::string(form.name);
    return {{.pattern = "^(" + names + ")$", .refuses = false, .problem = Message::unknownForm}};
}

// This and the tests below turn a lookup or a parser into the plain bool function that Refusal
// takes as its template argument. The parser's result is dropped here and `apply` parses the value
// again, so a value is good exactly when `apply` can use it.
bool IsFormName(std::string_view v)
{
    return FormNamed(v) != nullptr;
}
// Asks whether there is a number and not what it is: a parsed 0 is a good percentage, and testing
// the value itself would refuse it.
bool IsPercentage(std::string_view v)
{
    return Percentage(v).has_value();
}
// An empty result stands for a value that is no alignment. The `apply` of --align reads the number
// without a test of its own and relies on this one.
bool IsAlignment(std::string_view v)
{
    return Alignment(v).has_value();
}
// The command-line side of UrlPrefixChecks, with the same three messages. UrlPrefixFlawOf reports
// one flaw per value, so a prefix wrong in two ways gets the message of the flaw it looks for
// first.
std::optional<Message> UrlPrefixRefusal(std::string_view v)
{
    switch (UrlPrefixFlawOf(v)) {
    case UrlPrefixFlaw::none: return std::nullopt;
    case UrlPrefixFlaw::noSlash: return Message::urlPrefixNoSlash;
    case UrlPrefixFlaw::unprintable: return Message::urlPrefixUnprintable;
    case UrlPrefixFlaw::query: return Message::urlPrefixQuery;
    }
    // As in IdentifierRefusal, a value outside the enumeration is refused and not let through.
    return Message::urlPrefixNoSlash;
}
bool IsFallbackFile(std::string_view v)
{
    return FallbackFile(v).has_value();
}
// Judges the whole "PATTERN=VALUE" text. --cache-control may be given several times, and each
// occurrence has to pass before its rule is appended to the list.
bool IsCacheRule(std::string_view v)
{
    return CacheRuleOf(v).has_value();
}
// Serves --budget and --cache-max alike, so a change to the sizes Size() takes affects both, and
// kSizePattern has to follow.
bool IsSize(std::string_view v)
{
    return Size(v).has_value();
}
// The `apply` of --jobs depends on this test, as it reads JobCount's result directly. In Arguments
// a job count of 0 means that the option was not given, and the CMake pattern starts at 1.
bool IsJobCount(std::string_view v)
{
    return JobCount(v).has_value();
}

// Each rule pairs the test of the command line with the checks for CMake. `any` is for free text
// such as file names and globs: it refuses nothing and has an empty list of checks. The entries
// are functions and not ready-made lists because a vector of checks cannot be part of a constant
// table; lambdas without captures turn into the same kind of function pointer. IsSectionName goes
// in directly, being a bool test already. A changed rule needs both halves changed, or CMake and
// the converter would disagree about a value.
constexpr ValueRule kValueRules[] = {
    {.id = ValueRuleId::any,
     .problem = [](std::string_view) { return std::optional<Message>(); },
     .cmakeChecks = [] { return std::vector<CMakeCheck>(); }},
    {.id = ValueRuleId::formName, .problem = Refusal<IsFormName, Message::unknownForm>, .cmakeChecks = FormChecks},
    // The plan refuses these names too; the command line and the CMake
    // module refuse them before anything is read.
    {.id = ValueRuleId::identifier, .problem = IdentifierRefusal, .cmakeChecks = IdentifierChecks},
    {.id = ValueRuleId::percentage,
     .problem = Refusal<IsPercentage, Message::notAPercentage>,
     .cmakeChecks = Matches<kPercentagePattern, Message::notAPercentage>},
    {.id = ValueRuleId::sectionName,
     .problem = Refusal<IsSectionName, Message::notASectionName>,
     .cmakeChecks = Matches<kSectionPattern, Message::notASectionName>},
    {.id = ValueRuleId::alignment,
     .problem = Refusal<IsAlignment, Message::notAnAlignment>,
     .cmakeChecks = Matches<kAlignmentPattern, Message::notAnAlignment>},
    {.id = ValueRuleId::urlPrefix,
     .problem = UrlPrefixRefusal,
     .cmakeChecks = UrlPrefixChecks},
    {.id = ValueRuleId::fallbackFile,
     .problem = Refusal<IsFallbackFile, Message::notAFallbackFile>,
     .cmakeChecks = Matches<kFallbackPattern, Message::notAFallbackFile>},
    {.id = ValueRuleId::cacheRule,
     .problem = Refusal<IsCacheRule, Message::notACacheRule>,
     .cmakeChecks = Matches<kCacheRulePattern, Message::notACacheRule>},
    {.id = ValueRuleId::size,
     .problem = Refusal<IsSize, Message::notASize>,
     .cmakeChecks = Matches<kSizePattern, Message::notASize>},
    {.id = ValueRuleId::jobCount,
     .problem = Refusal<IsJobCount, Message::notAJobCount>,
     .cmakeChecks = Matches<kJobCountPattern, Message::notAJobCount>},
};

// A new option goes where its OptionId stands, which is also its place in the manual, the
// completion and the CMake file. The `apply` of --form, --align, --url-prefix, --cache-control,
// --jobs and --cache-max uses a parser's result without testing it, so the row's rule must have
// passed the value first. The repeatable rows append to a list; the others set one field.
// `inEffect` reads Arguments and not the command line, so a field needs a value that means "not
// given": 0 for `align` and `jobs`, an empty string for `section`.
constexpr OptionRow kOptions[] = {
    {.id = OptionId::output,
     .name = "output",
     .shortName = 'o',
     .argument = "HEADER",
     .apply = [](Arguments& a, std::string_view v) { a.output = v; },
     .inEffect = [](const Arguments& a) { return a.mode == Arguments::Mode::Sources; },
     .help = {.english = "  -o, --output HEADER  write HEADER from the SOURCEs; '-' is standard output\n"
                         "                       (its arrays are named as for stdout.h)\n",
              .japanese = "  -o, --output HEADER  SOURCE から HEADER を書く。'-' は標準出力\n"
                          "                       (配列の名前は stdout.h のときと同じ)\n"},
     .man = "Convert the _SOURCE_ files on the command line into _HEADER_; *-* writes\n"
            "to standard output, at the position its redirection stands. An absolute\n"
            "_HEADER_ is written where it names,\n"
            "whatever *--base* says, and only its file name goes into the array names:\n"
            "a build can put it into its own tree.\n",
     .completion = Completion::file},
    {.id = OptionId::base,
     .name = "base",
     .shortName = 'b',
     .argument = "DIR",
     .needs = OptionId::output,
     .apply =
         [](Arguments& a, std::string_view v) {
             // The folder ends in a slash from here on, so a relative path can be joined by
             // putting it right behind: "web" becomes "web/", and "web/" stays as it is.
             a.baseDir = v;
             // The test for empty comes first because back() on an empty string is undefined. An
             // empty folder stays empty, which `inEffect` reads as not given.
             if (!a.baseDir.empty() && a.baseDir.back() != '/')
                 a.baseDir += '/';
         },
     .inEffect = [](const Arguments& a) { return !a.baseDir.empty(); },
     .help = {.english = "  -b, --base DIR       the folder of HEADER and the SOURCEs (needs -o)\n",
              .japanese = "  -b, --base DIR       HEADER と SOURCE のフォルダー (-o が必要)\n"},
     .man = "Take _HEADER_ and the _SOURCE_ files relative to _DIR_; the identifiers and\n"
            "the stored paths are built from the paths relative to it.\n",
     .completion = Completion::folder},
    {.id = OptionId::depfile,
     .name = "depfile",
     .shortName = 'd',
     .argument = "FILE",
     .needsHeaderFile = true,
     .apply = [](Arguments& a, std::string_view v) { a.depFile = std::string(v); },
     .inEffect = [](const Arguments& a) { return a.depFile.has_value(); },
     .help = {.english = "  -d, --depfile FILE   also write a Make-style dependency file for the header\n",
              .japanese = "  -d, --depfile FILE   ヘッダーの Make 形式の依存ファイルも書く\n"},
     .man = "Also write a Make-style dependency file naming every source read, for\n"
            "CMake's *DEPFILE* and Ninja's *depfile*. A depfile that would not change\n"
            "is left untouched. It may not be the header, the project or a source.\n",
     .completion = Completion::file},
    {.id = OptionId::form,
     .name = "form",
     .argument = "FORM",
     .rule = ValueRuleId::formName,
     .apply = [](Arguments& a, std::string_view v) { a.form = FormNamed(v)->form; },
     .inEffect = [](const Arguments& a) { return a.form != Arguments::Form::exact; },
     .completion = Completion::formName,
     .cmakeKeyword = "FORM"},
    {.id = OptionId::braces,
     .name = "braces",
     .capability = kStringBody,
     .apply = [](Arguments& a, std::string_view) { a.braces = true; },
     .inEffect = [](const Arguments& a) { return a.braces; },
     .help = {.english = "      --braces         with --form c: decimal values instead of a string\n"
                         "                       literal, for compilers that limit a literal's length\n",
              .japanese = "      --braces         --form c で: 文字列リテラルの代わりに 10 進数の値。\n"
                          "                       リテラルの長さを制限するコンパイラー向け\n"},
     .man = "With *--form c*, write each body as a list of decimal values instead of\n"
            "a string literal, for compilers that limit a string literal's length.\n",
     .cmakeKeyword = "BRACES"},
    {.id = OptionId::index,
     .name = "index",
     .argument = "NAME",
     .capability = kNamedArrays,
     .rule = ValueRuleId::identifier,
     .apply = [](Arguments& a, std::string_view v) { a.index = std::string(v); },
     .inEffect = [](const Arguments& a) { return a.index.has_value(); },
     .help = {.english = "      --index NAME     with --form c: also a table NAME of URL path, data,\n"
                         "                       length, MIME type and gzip flag, NAME_count and\n"
                         "                       NAME_find(path); a folder SOURCE adds its files\n",
              .japanese = "      --index NAME     --form c で: URL パス、データ、長さ、MIME タイプ、\n"
                          "                       gzip の有無の表 NAME と NAME_count、NAME_find(path)\n"
                          "                       も書く。フォルダーの SOURCE は中のファイルを加える\n"},
     .man = "With *--form c*, also write a table _NAME_ for an HTTP server: one entry\n"
            "per stored variant of each source, sorted by URL path, with its *path*,\n"
            "*data*, *length*, *mime_type* (with *; charset=utf-8* for text types),\n"
            "*gzipped*, *etag* (a strong tag from the XXH3 hash of the stored bytes),\n"
            "*identity_length*, *encoding* (*\"br\"*, *\"gzip\"* or a null pointer),\n"
            "*cache_control* and *location* (for the entry of a folder asked for\n"
            "without its */*: where to redirect with 301; else a null pointer);\n"
            "_NAME_\\_count entries, and the inline functions _NAME_\\_find(_path_)\n"
            "and _NAME_\\_find_n(_path_, _length_) (the decoded path, searched by\n"
            "halves; a query or fragment is ignored, doubled slashes and dot segments\n"
            "are resolved, a *..* above the root or a NUL finds nothing, a path ending\n"
            "in */* finds that folder's *index.html*), _NAME_\\_choose(_entry_,\n"
            "_accept_encoding_) (the variant the client's q-values prefer, ties going\n"
            "to br, gzip, identity; any coding when the header is absent; or a null\n"
            "pointer: 406) and _NAME_\\_etag_matches(_entry_, _if_none_match_) (answer\n"
            "304; *\\** only alone). The MIME type comes from the extension, as\n"
            "Debian's media-types package gives it (html, htm and php, which a server\n"
            "sends as the HTML it is, are text/html, a source map is JSON; anything unknown\n"
            "is application/octet-stream). The header compiles as C89, C99 and C++98\n"
            "and later. A _NAME_ that is no C identifier, a keyword of C or C++,\n"
            "reserved (a leading *\\_*, or *\\_\\_*), *main*, *linux* or *unix*, or that\n"
            "makes a name the header already declares (the include guard, an array,\n"
            "a length, a variant's array) is a usage error.\n",
     .cmakeKeyword = "INDEX"},
    {.id = OptionId::gzip,
     .name = "gzip",
     .capability = kNamedArrays,
     .apply =
         [](Arguments& a, std::string_view) {
             // --gzip and --gzip-min-saving share this field, and its having a value is what turns
             // compression on. The default of 10 goes in only when there is no value yet, so
             // "--gzip-min-saving 25 --gzip" keeps 25. In the other order the 25 simply replaces
             // the 10, and both command lines mean the same.
             if (!a.gzipMinSaving)
                 a.gzipMinSaving = 10;
         },
     .inEffect = [](const Arguments& a) { return a.gzipMinSaving.has_value(); },
     .help = {.english = "      --gzip           with --form c: store sources gzip-compressed\n",
              .japanese = "      --gzip           --form c で: ソースを gzip で圧縮して格納する\n"},
     .man = "With *--form c*, store each source gzip-compressed (deterministic: no file\n"
            "name, modification time 0). Its length is the compressed length and the\n"
            "index marks it as gzipped.\n",
     .cmakeKeyword = "GZIP"},
    {.id = OptionId::gzipMinSaving,
     .name = "gzip-min-saving",
     .argument = "PERCENT",
     .capability = kNamedArrays,
     .needs = OptionId::gzip,
     .rule = ValueRuleId::percentage,
     .apply = [](Arguments& a, std::string_view v) { a.gzipMinSaving = Percentage(v); },
     .inEffect = [](const Arguments& a) { return a.gzipMinSaving.has_value(); },
     .help = {.english = "      --gzip-min-saving PERCENT  keep a source that shrinks less (default 10)\n",
              .japanese = "      --gzip-min-saving PERCENT  縮みがこれより小さいソースはそのまま (既定 10)\n"},
     .man = "With *--gzip*, keep a source uncompressed when compression saves less\n"
            "than _PERCENT_ of its size (default 10), as with images that are already\n"
            "compressed.\n",
     .cmakeKeyword = "GZIP_MIN_SAVING"},
    {.id = OptionId::section,
     .name = "section",
     .argument = "NAME",
     .capability = kNamedArrays,
     .rule = ValueRuleId::sectionName,
     .apply = [](Arguments& a, std::string_view v) { a.section = v; },
     .inEffect = [](const Arguments& a) { return !a.section.empty(); },
     .help = {.english = "      --section NAME   with --form c: put every array into section NAME\n",
              .japanese = "      --section NAME   --form c で: すべての配列をセクション NAME に置く\n"},
     .man = "With *--form c*, put every array into the section _NAME_ (letters,\n"
            "digits, *\\_*, *.* and *$*) with the GNU attribute *section*, for flash\n"
            "that a linker script places. Lengths, paths and MIME types stay in\n"
            "ordinary memory.\n",
     .cmakeKeyword = "SECTION"},
    {.id = OptionId::align,
     .name = "align",
     .argument = "N",
     .capability = kNamedArrays,
     .rule = ValueRuleId::alignment,
     .apply = [](Arguments& a, std::string_view v) { a.align = *Alignment(v); },
     .inEffect = [](const Arguments& a) { return a.align != 0; },
     .help = {.english = "      --align N        with --form c: align every array to N bytes (a power of 2)\n",
              .japanese = "      --align N        --form c で: すべての配列を N バイト境界に揃える (2 のべき乗)\n"},
     .man = "With *--form c*, align every array to _N_ bytes (a power of two up to\n"
            "65536), for flash that is read in words. Every array also carries the\n"
            "macro *ORVANE_DATA_ATTR* after its name, which the header defines empty\n"
            "unless the build defines it, as in *-DORVANE_DATA_ATTR=PROGMEM*.\n",
     .cmakeKeyword = "ALIGN"},
    {.id = OptionId::source,
     .name = "source",
     .argument = "FILE",
     .capability = kNamedArrays,
     .apply = [](Arguments& a, std::string_view v) { a.source = std::string(v); },
     .inEffect = [](const Arguments& a) { return a.source.has_value(); },
     .help = {.english = "      --source FILE    with --form c and -o: define the data once in the C\n"
                         "                       source FILE; HEADER only declares it (extern)\n"
                         "                       (--index, --gzip, --section, --align and --source go\n"
                         "                       with --form asm too)\n",
              .japanese = "      --source FILE    --form c と -o で: データを C ソース FILE に一度だけ\n"
                          "                       定義し、HEADER はその宣言 (extern) だけにする\n"
                          "                       (--index、--gzip、--section、--align、--source は\n"
                          "                       --form asm でも使える)\n"},
     .man = "With *--form c* (or *asm*, see above) and *-o*, write the arrays, their\n"
            "lengths and the index into the C source _FILE_, defined once, and make\n"
            "_HEADER_ declare them (*extern*, inside *extern \"C\"* for C++): any\n"
            "number of files include the header and the program holds the data once.\n"
            "_FILE_ includes the header by its file name. Relative to *-b* like\n"
            "_HEADER_.\n",
     .completion = Completion::file},
    {.id = OptionId::brotli,
     .name = "brotli",
     .capability = kNamedArrays,
     .needs = OptionId::gzip,
     .apply = [](Arguments& a, std::string_view) { a.brotli = true; },
     .inEffect = [](const Arguments& a) { return a.brotli; },
     .help = {.english = "      --brotli         with --gzip: also a brotli variant where it pays\n",
              .japanese = "      --brotli         --gzip で: 縮む分だけ brotli の版も格納する\n"},
     .man = "With *--gzip*, also store a brotli variant (quality 11, deterministic)\n"
            "where it saves as much and is smaller than the gzip one.\n",
     .cmakeKeyword = "BROTLI"},
    {.id = OptionId::identity,
     .name = "identity",
     .capability = kNamedArrays,
     .needs = OptionId::gzip,
     .apply = [](Arguments& a, std::string_view) { a.identity = true; },
     .inEffect = [](const Arguments& a) { return a.identity; },
     .help = {.english = "      --identity       with --gzip: also each file as it is, for clients\n"
                         "                       without gzip\n",
              .japanese = "      --identity       --gzip で: gzip を受け付けないクライアント向けに\n"
                          "                       各ファイルをそのままでも格納する\n"},
     .man = "With *--gzip*, also store each compressed source as it is, for clients\n"
            "that take no compression.\n",
     .cmakeKeyword = "IDENTITY"},
    {.id = OptionId::urlPrefix,
     .name = "url-prefix",
     .argument = "PATH",
     .capability = kNamedArrays,
     .needs = OptionId::index,
     .rule = ValueRuleId::urlPrefix,
     .apply = [](Arguments& a, std::string_view v) { a.urlPrefix = *UrlPrefix(v); },
     .inEffect = [](const Arguments& a) { return !a.urlPrefix.empty(); },
     .help = {.english = "      --url-prefix PATH   with --index: serve the files under PATH (/ui)\n",
              .japanese = "      --url-prefix PATH   --index で: ファイルを PATH (/ui) の下で配信する\n"},
     .man = "With *--index*, serve the files under _PATH_ (such as */ui*).\n",
     .cmakeKeyword = "URL_PREFIX"},
    {.id = OptionId::spaFallback,
     .name = "spa-fallback",
     .argument = "FILE",
     .capability = kNamedArrays,
     .needs = OptionId::index,
     .rule = ValueRuleId::fallbackFile,
     .apply = [](Arguments& a, std::string_view v) { a.spaFallback = FallbackFile(v); },
     .inEffect = [](const Arguments& a) { return a.spaFallback.has_value(); },
     .help = {.english = "      --spa-fallback FILE with --index: FILE answers paths that find nothing\n"
                         "                       and have no dot in their last segment\n",
              .japanese = "      --spa-fallback FILE --index で: 見つからず最後の区間に点のないパスに\n"
                          "                       FILE を返す\n"},
     .man = "With *--index*, _NAME_\\_find gives _FILE_ for a path under the prefix\n"
            "that finds nothing and has no dot in its last segment.\n",
     .cmakeKeyword = "SPA_FALLBACK"},
    {.id = OptionId::cacheControl,
     .name = "cache-control",
     .argument = "PATTERN=VALUE",
     .repeatable = true,
     .capability = kNamedArrays,
     .needs = OptionId::index,
     .rule = ValueRuleId::cacheRule,
     .apply = [](Arguments& a, std::string_view v) { a.cacheRules.push_back(*CacheRuleOf(v)); },
     .inEffect = [](const Arguments& a) { return !a.cacheRules.empty(); },
     .help = {.english = "      --cache-control PATTERN=VALUE  with --index: the Cache-Control of the\n"
                         "                       files whose relative path matches PATTERN\n",
              .japanese = "      --cache-control PATTERN=VALUE  --index で: 相対パスが PATTERN に\n"
                          "                       合うファイルの Cache-Control\n"},
     .man = "With *--index*, the Cache-Control of the files whose path relative to the\n"
            "base matches _PATTERN_; the last matching rule wins. By default HTML and\n"
            "names without a content hash get *no-cache*, names with one\n"
            "(*app.3f9a1c.js*) a year and *immutable*. Repeatable.\n",
     .cmakeKeyword = "CACHE_CONTROL"},
    {.id = OptionId::exclude,
     .name = "exclude",
     .argument = "GLOB",
     .repeatable = true,
     .apply = [](Arguments& a, std::string_view v) { a.exclude.emplace_back(v); },
     .inEffect = [](const Arguments& a) { return !a.exclude.empty(); },
     .help = {.english = "      --exclude GLOB   leave out the files of folder SOURCEs that match GLOB\n",
              .japanese = "      --exclude GLOB   フォルダーの SOURCE のうち GLOB に合うファイルを除く\n"},
     .man = "Leave out the files of folders given as _SOURCE_ whose path relative to\n"
            "the folder matches _GLOB_: *fnmatch*(3) rules, *\\** within one folder; a\n"
            "whole *\\*\\** level matches any depth. Repeatable.\n",
     .cmakeKeyword = "EXCLUDE"},
    {.id = OptionId::include,
     .name = "include",
     .argument = "GLOB",
     .repeatable = true,
     .apply = [](Arguments& a, std::string_view v) { a.include.emplace_back(v); },
     .inEffect = [](const Arguments& a) { return !a.include.empty(); },
     .help = {.english = "      --include GLOB   take only the files of folder SOURCEs that match a GLOB\n"
                         "                       ('*' stays within a folder, '**/' spans any depth)\n",
              .japanese = "      --include GLOB   フォルダーの SOURCE のうち GLOB に合うファイルだけを取る\n"
                          "                       ('*' はフォルダー内だけ、'**/' は任意の深さ)\n"},
     .man = "With any *--include*, take only the files of folders given as _SOURCE_\n"
            "that match one _GLOB_, by the rules of *--exclude*. Repeatable.\n",
     .cmakeKeyword = "INCLUDE"},
    {.id = OptionId::includeHidden,
     .name = "include-hidden",
     .apply = [](Arguments& a, std::string_view) { a.includeHidden = true; },
     .inEffect = [](const Arguments& a) { return a.includeHidden; },
     .help = {.english = "      --include-hidden take names starting with '.' too (.well-known always)\n",
              .japanese = "      --include-hidden '.' で始まる名前も取る (.well-known は常に取る)\n"},
     .man = "Take names starting with *.* from folders given as _SOURCE_ too. Without it only\n"
            "the folder's own *.well-known* is taken.\n"},
    {.id = OptionId::report,
     .name = "report",
     .capability = kNamedArrays,
     .needsHeaderFile = true,
     .apply = [](Arguments& a, std::string_view) { a.report = true; },
     .inEffect = [](const Arguments& a) { return a.report; },
     .help = {.english = "      --report         with --form c: print each file's bytes, stored bytes,\n"
                         "                       encoding and saving, and the totals\n",
              .japanese = "      --report         --form c で: ファイルごとのバイト数、格納バイト数、\n"
                          "                       エンコード、削減率と合計を表示する\n"},
     .man = "With *--form c*, print each stored variant's path, bytes, stored bytes,\n"
            "encoding and saving, and the totals, after writing the header. With\n"
            "*--brotli* also what each choice takes in flash: the stored total, the\n"
            "gzip variants alone and the brotli ones alone.\n"},
    {.id = OptionId::budget,
     .name = "budget",
     .argument = "SIZE",
     .capability = kNamedArrays,
     .rule = ValueRuleId::size,
     .apply = [](Arguments& a, std::string_view v) { a.budget = Size(v); },
     .inEffect = [](const Arguments& a) { return a.budget.has_value(); },
     .help = {.english = "      --budget SIZE    with --form c: fail when the stored bytes exceed SIZE\n"
                         "                       (bytes, or with a K or M suffix)\n",
              .japanese = "      --budget SIZE    --form c で: 格納バイト数が SIZE (バイト数、または\n"
                          "                       K、M 付き) を超えたら失敗する\n"},
     .man = "With *--form c*, write nothing and exit 1 when the stored variants take\n"
            "more than _SIZE_ bytes (a *K* or *M* suffix multiplies by 1024 or\n"
            "1048576), naming the largest files.\n",
     .cmakeKeyword = "BUDGET"},
    {.id = OptionId::jobs,
     .name = "jobs",
     .shortName = 'j',
     .argument = "N",
     .rule = ValueRuleId::jobCount,
     .apply = [](Arguments& a, std::string_view v) { a.jobs = *JobCount(v); },
     .inEffect = [](const Arguments& a) { return a.jobs != 0; },
     .help = {.english = "  -j, --jobs N         compress on N threads (default: every core this process\n"
                         "                       may use); the header is the same for any N\n",
              .japanese = "  -j, --jobs N         N 個のスレッドで圧縮する (既定: このプロセスが使える\n"
                          "                       すべてのコア)。ヘッダーはどの N でも同じ\n"},
     .man = "Compress on _N_ threads (1 to 1024); by default on every processor the\n"
            "process may run on. The header is the same for any _N_.\n",
     .cmakeKeyword = "JOBS"},
    {.id = OptionId::cache,
     .name = "cache",
     .argument = "DIR",
     .apply = [](Arguments& a, std::string_view v) { a.cacheDir = std::string(v); },
     .inEffect = [](const Arguments& a) { return a.cacheDir.has_value(); },
     .help = {.english = "      --cache DIR      keep compressed files in DIR and take them from there\n"
                         "                       while the file's bytes are the same; DIR may be\n"
                         "                       deleted at any time\n",
              .japanese = "      --cache DIR      圧縮したファイルを DIR に置き、バイトが同じ間は\n"
                          "                       そこから取る。DIR はいつ消してもよい\n"},
     .man = "Keep every compressed file in _DIR_ (made when needed), under its\n"
            "content's hash, the codec, its level and settings and the converter's\n"
            "version, and take it from there while those are the same: an unchanged\n"
            "file is never compressed again. An entry that does not hold what it\n"
            "claims (damaged, cut short, foreign) is compressed again, never used.\n"
            "Converters may share _DIR_; it may be deleted at any time. A cache that\n"
            "cannot be written is a warning; the header is complete all the same.\n",
     .completion = Completion::folder,
     .cmakeKeyword = "CACHE_DIR"},
    {.id = OptionId::cacheMax,
     .name = "cache-max",
     .argument = "SIZE",
     .needs = OptionId::cache,
     .rule = ValueRuleId::size,
     .apply = [](Arguments& a, std::string_view v) { a.cacheMax = *Size(v); },
     .inEffect = [](const Arguments& a) { return a.cacheMax != Arguments::kDefaultCacheMax; },
     .help = {.english = "      --cache-max SIZE with --cache: the most it keeps, least recently used out\n"
                         "                       first (default 256M)\n",
              .japanese = "      --cache-max SIZE --cache で: 置く量の上限。最も長く使われていないものから\n"
                          "                       消す (既定 256M)\n"},
     .man = "With *--cache*, keep at most _SIZE_ (as for *--budget*; default 256M),\n"
            "removing the least recently used entries after a run.\n",
     .cmakeKeyword = "CACHE_MAX"},
    {.id = OptionId::quiet,
     .name = "quiet",
     .apply = [](Arguments& a, std::string_view) { a.quiet = true; },
     .inEffect = [](const Arguments& a) { return a.quiet; },
     .help = {.english = "      --quiet          no progress on a terminal\n",
              .japanese = "      --quiet          端末に進み具合を表示しない\n"},
     .man = "Show no progress. On a terminal (standard error), a run of more than about\n"
            "a second shows the files and bytes done of the total and the file at\n"
            "work, and erases that line at the end; in logs and pipes it never shows.\n",
     .cmakeKeyword = "QUIET"},
    {.id = OptionId::check,
     .name = "check",
     .apply = [](Arguments& a, std::string_view) { a.check = true; },
     .inEffect = [](const Arguments& a) { return a.check; },
     .help = {.english = "      --check          convert nothing; print what would not compile\n",
              .japanese = "      --check          何も変換せず、コンパイルできない点を表示する\n"},
     .man = "Convert nothing. Print one line per problem that would stop the header\n"
            "from compiling or the run from working, and exit with 1 when there is\n"
            "any (2 for a usage error). The run and *--check* make one plan of every\n"
            "name and every problem, so the run refuses exactly what *--check*\n"
            "reports, except in the exact form, whose header is written as the window\n"
            "writes it: there *--check* also reports an identifier that is not a C\n"
            "identifier, two arrays with one identifier, bytes above 127 and an empty\n"
            "source (*[ 0] = {}*).\n"},
    {.id = OptionId::list,
     .name = "list",
     .shortName = 'l',
     .alone = true,
     .apply = [](Arguments& a, std::string_view) { a.mode = Arguments::Mode::List; },
     .inEffect = [](const Arguments& a) { return a.mode == Arguments::Mode::List; },
     .help = {.english = "  -l, --list           print the project's header and sources, convert nothing\n",
              .japanese = "  -l, --list           プロジェクトのヘッダーとソースを表示する。変換はしない\n"},
     .man = "Print the header and the sources of _PROJECT_ as stored; convert nothing.\n",
     .completion = Completion::project},
    {.id = OptionId::help,
     .name = "help",
     .shortName = 'h',
     .stops = true,
     .apply = [](Arguments& a, std::string_view) { a.mode = Arguments::Mode::Help; },
     .inEffect = [](const Arguments& a) { return a.mode == Arguments::Mode::Help; },
     .help = {.english = "  -h, --help           print this text\n",
              .japanese = "  -h, --help           この説明を表示する\n"},
     .man = "Print the usage and exit.\n"},
    {.id = OptionId::version,
     .name = "version",
     .shortName = 'V',
     .stops = true,
     .apply = [](Arguments& a, std::string_view) { a.mode = Arguments::Mode::Version; },
     .inEffect = [](const Arguments& a) { return a.mode == Arguments::Mode::Version; },
     .help = {.english = "  -V, --version        print the version\n",
              .japanese = "  -V, --version        バージョンを表示する\n"},
     .man = "Print the version and exit.\n"},
};

// Each table is in the order of its enumeration, so an id is its row.
constexpr bool InOrder()
{
    // Compares each row's id with its position. --form, for one, is the fourth enumerator and so
    // must be row 3; a row put in the wrong place shifts those after it and is found at the first
    // mismatch.
    for (std::size_t i = 0; i < std::size(kOptions); ++i) {
        // The ids are scoped enumerations, which do not convert to a number by themselves, hence
        // the cast here and in the lookups.
        if (static_cast<std::size_t>(kOptions[i].id) != i)
            return false;
    }
    // The forms are checked as well because FormOf indexes them by Arguments::Form: exact is row
    // 0, c row 1 and asm row 2.
    for (std::size_t i = 0; i < std::size(kForms); ++i) {
        if (static_cast<std::size_t>(kForms[i].form) != i)
            return false;
    }
    // A swapped pair of rules would still compile without this loop, and options would then have
    // their values judged by the wrong rule.
    for (std::size_t i = 0; i < std::size(kValueRules); ++i) {
        if (static_cast<std::size_t>(kValueRules[i].id) != i)
            return false;
    }
    return true;
}
// Runs the check while compiling, so a misplaced row stops the build. OptionOf, FormOf and RuleOf
// index without searching or testing and depend on it.
static_assert(InOrder());

}  // namespace

// The span refers to the constant table itself. Rows, and pointers or references to them, stay
// valid for the whole run, so callers need not copy them.
std::span<const OptionRow> Options()
{
    return kOptions;
}

// Takes the id as the row number. OptionOf(OptionId::gzip) is row 6, after output, base, depfile,
// form, braces and index. The id must be a real enumerator with a row in the table; a number cast
// to OptionId from elsewhere is not tested.
const OptionRow& OptionOf(OptionId id)
{
    return kOptions[static_cast<std::size_t>(id)];
}

// Gives the forms in table order, which callers that join the names rely on for a stable text.
std::span<const FormRow> Forms()
{
    return kForms;
}

// The way back from a stored Arguments::Form to its name, capabilities and core form. Like
// OptionOf it indexes directly, so it suits a value already held in Arguments; text from the user
// goes through FormNamed.
const FormRow& FormOf(Arguments::Form form)
{
    return kForms[static_cast<std::size_t>(form)];
}

// Searches by exact, case-sensitive name: "asm" gives its row, "ASM" and an empty name give a null
// pointer. Callers have to test the result unless the name has passed the formName rule, as it
// must have before the `apply` of --form uses it.
const FormRow* FormNamed(std::string_view name)
{
    for (const FormRow& form : kForms) {
        // Compares the characters, since one side is a string_view; two plain `const char*` would
        // compare addresses.
        if (name == form.name)
            return &form;
    }
    return nullptr;
}

// Leads from an option's `rule` to its two functions. Several options may share a rule, as
// --budget and --cache-max do with `size`, so a change to one row of rules can alter more than one
// option.
const ValueRule& RuleOf(ValueRuleId id)
{
    return kValueRules[static_cast<std::size_t>(id)];
}

// The one place that puts the dashes before a name; the completion and the CMake file both take
// the spelling from here. `name` in the row is therefore stored without them: "output" gives
// "--output".
std::string LongName(const OptionRow& row)
{
    return std::string("--") + row.name;
}

// True when the form has all the bits the option asks for. Comparing with the whole request
// matters: a test for a nonzero overlap would accept a form that has one of two needed bits, and
// would refuse an option that asks for none. For --braces and `asm` the overlap lacks kStringBody,
// so the result is false.
bool Fits(const FormRow& form, const OptionRow& row)
{
    return (form.capabilities & row.capability) == row.capability;
}

// The table order decides between several matches: `c` stands before `asm`, so a capability that
// both have never leads to `asm`.
const FormRow& FirstFormWith(unsigned capability)
{
    for (const FormRow& form : kForms) {
        // The same test as in Fits(), for bare capability bits instead of an option row; the two
        // have to change together.
        if ((form.capabilities & capability) == capability)
            return form;
    }
    // A reference cannot be empty, so the first form, `exact`, is returned when none has the
    // capability. The caller cannot tell this from a real match and has to ask for bits that some
    // form carries.
    return kForms[0];
}

}  // namespace cli
