#pragma once
// Every option of orvane-convert, and every form of its output, once. The
// parser, --help in both languages, the manual's OPTIONS, the bash
// completion, the CMake module's keywords and checks, and the fuzz target's
// invariants are all made from these two tables; tests fail when a committed
// copy (dist/man, dist/bash-completion, cmake/OrvaneOptions.cmake) differs
// from what the tables give (`orvane-option-files write .` rewrites them).
//
// To add an option:
//   1. an OptionId, and a row in kOptions (option_table.cpp) where it
//      belongs in --help: its names, argument, the form capability it needs,
//      the option it needs, its value rule, how it changes Arguments (apply)
//      and how the change shows (inEffect), its help in English and Japanese,
//      its manual paragraph, its completion and its CMake keyword (or none);
//   2. a field in Arguments, read where the option acts;
//   3. a value rule of its own, if none fits: a function in option_values.*
//      that checks and gives the value, a row in kValueRules with the same
//      rule as a CMake regular expression, a catalog message for a value it
//      refuses (%1 the option, %2 the value), and good and bad samples in
//      tests/cli/option_rules_test.cpp;
//   4. `orvane-option-files write .` from the build folder's cli/ to refresh
//      the committed copies.
// To add a form: an Arguments::Form, a row in kForms with the capabilities
// it has (the options that need them go with it), how the core writes it,
// the option it needs, and its lines in --help and the manual; then step 4.

#include "cli/arguments.h"
#include "cli/messages.h"
#include "core/header/header_plan.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// Each option, in the order of --help and the manual.
enum class OptionId {
    output,
    base,
    depfile,
    form,
    braces,
    index,
    gzip,
    gzipMinSaving,
    section,
    align,
    source,
    brotli,
    identity,
    urlPrefix,
    spaFallback,
    cacheControl,
    exclude,
    include,
    includeHidden,
    report,
    budget,
    jobs,
    cache,
    cacheMax,
    quiet,
    check,
    list,
    help,
    version,
};

// What a form can do. An option that needs a capability goes with exactly
// the forms that have it.
enum Capability : unsigned {
    kAnyForm = 0,
    kNamedArrays = 1u << 0,  // valid, unique names: tables, compression, placement
    kStringBody = 1u << 1,   // each body a string literal, which --braces turns into values
    kDataApart = 1u << 2,    // the data defined once in a source of its own, the header declaring it
    kNegotiation = 1u << 3,  // variants of a file that a server chooses among by Accept-Encoding
    kRoutes = 1u << 4,       // a lookup that answers paths of no file
};

struct LocalText {
    const char* english;
    const char* japanese;
};

struct FormRow {
    Arguments::Form form;
    const char* name;                  // the value of --form and FORM
    unsigned capabilities;             // Capability bits
    core::FormOptions::Form core;      // how the core names and writes the arrays
    bool assembly;                     // the data is an assembler source, so --source is needed
    std::optional<OptionId> needs{};   // an option the form cannot do without
    LocalText help;                    // its lines in --help
    const char* man;                   // its paragraph in the manual (scdoc)
};

// One check of a value rule in the CMake module: the value is refused with
// `problem` when it matches `pattern` (refuses) or when it does not.
struct CMakeCheck {
    std::string pattern;  // a CMake regular expression, on bytes
    bool refuses;
    Message problem;
};

struct ValueRule {
    ValueRuleId id;
    // Why `value` is refused, or none: %1 of the message is the option and
    // the value ("--align 3"), %2 the value alone, %3 the list of forms.
    std::optional<Message> (*problem)(std::string_view value);
    // The same rule for the CMake module, in the order the C++ checks;
    // tests/cli/option_rules_test.cpp holds the two to one verdict.
    std::vector<CMakeCheck> (*cmakeChecks)();
};

// What the shell completes as the option's value.
enum class Completion { none, file, folder, project, formName };

struct OptionRow {
    OptionId id;
    const char* name;                  // the long name, without "--"
    char shortName = 0;                // or 0
    const char* argument = nullptr;    // its value's name in --help; null for a flag
    bool repeatable = false;           // a value option that may be given again; a flag always may
    unsigned capability = kAnyForm;    // what the form must be able to do
    std::optional<OptionId> needs{};   // an option that must be given too
    bool alone = false;                // refuses every other option and more than one operand
    bool stops = false;                // answers at once, whatever else was given
    bool needsHeaderFile = false;      // refused when the header is standard output
    ValueRuleId rule = ValueRuleId::any;
    void (*apply)(Arguments&, std::string_view value) = nullptr;  // after every check passed
    bool (*inEffect)(const Arguments&) = nullptr;                 // whether parsed arguments show it
    LocalText help{};                  // its lines in --help; --form's come from kForms
    const char* man = nullptr;         // its paragraph in the manual (scdoc); --form's come from kForms
    Completion completion = Completion::none;
    const char* cmakeKeyword = nullptr;  // its keyword in orvane_add_header, or none
};

std::span<const OptionRow> Options();
const OptionRow& OptionOf(OptionId id);
std::span<const FormRow> Forms();
const FormRow& FormOf(Arguments::Form form);
const FormRow* FormNamed(std::string_view name);
const ValueRule& RuleOf(ValueRuleId id);

// "--name".
std::string LongName(const OptionRow& row);

// Whether `form` goes with `row`.
bool Fits(const FormRow& form, const OptionRow& row);

// The first form, in table order, that has every bit of `capability`.
const FormRow& FirstFormWith(unsigned capability);

}  // namespace cli
