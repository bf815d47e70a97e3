/*
 * Turns the rows of the option, form and rule tables into three texts: scdoc entries for a manual
 * page, a bash script and a list of CMake `set` commands. Each builder walks Options() or Forms()
 * in table order and appends to a string, so the same tables give the same bytes, which a
 * comparison with a stored copy relies on. Nothing here touches a file: WithManOptions splices new
 * entries into a page that its caller has read, and the other two return whole files. The helpers
 * above them hold the quoting and naming that each target syntax needs.
 */
#include "cli/option_files.h"

#include "cli/argument_messages.h"
#include "cli/option_table.h"

#include <string_view>

namespace cli {

namespace {

// The blank line belongs to the marker, so a cut after it starts right at the first entry and the
// heading stays in the page.
constexpr std::string_view kOptionsHeading = "# OPTIONS\n\n";
constexpr std::string_view kOptionsEnd = "*--*\n";

// "*-o*, *--output* _HEADER_", "*--cache-control* _PATTERN_*=*_VALUE_".
std::string ManTerm(const OptionRow& row)
{
    std::string term;
    // A shortName of 0 means the option has a long name only.
    if (row.shortName != 0)
        term = std::string("*-") + row.shortName + "*, ";
    term += "*--" + std::string(row.name) + "*";
    if (row.argument != nullptr) {
        std::string argument = row.argument;
        // Only the first '=' splits the argument. The underscores added below close the outer
        // pair, so "PATTERN=VALUE" turns into "PATTERN_*=*_VALUE" here and "_PATTERN_*=*_VALUE_"
        // after it.
        const std::size_t equals = argument.find('=');
        if (equals != std::string::npos)
            argument = argument.substr(0, equals) + "_*=*_" + argument.substr(equals + 1);
        term += " _" + argument + "_";
    }
    return term + "\n";
}

std::string Indented(std::string_view text)
{
    // Puts a tab before each line and a newline after it, even when the last line has none: "a\nb"
    // and "a\nb\n" both give "\ta\n\tb\n". Empty text gives an empty result.
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        // On a last line without a newline `end` is npos, and the count end - start is then far
        // too large; substr cuts it to what is left.
        const std::size_t end = text.find('\n', start);
        out += "\t" + std::string(text.substr(start, end - start)) + "\n";
        start = end == std::string_view::npos ? text.size() : end + 1;
    }
    return out;
}

// `value` as a CMake bracket argument, which keeps every byte as it is.
std::string Bracketed(std::string_view value)
{
    // Lengthens the bracket until its closing form does not occur in the value, since CMake ends
    // the argument at the first one it meets. "a]]b" holds "]]", so it becomes "[=[a]]b]=]".
    std::string equals;
    while (value.find("]" + equals + "]") != std::string_view::npos)
        equals += '=';
    return "[" + equals + "[" + std::string(value) + "]" + equals + "]";
}

// Gives the options whose argument completes this way as the pattern of a bash `case` arm,
// alternatives split by " | ". For Completion::folder that is "-b | --base | --cache".
std::string Names(Completion completion)
{
    std::string names;
    for (const OptionRow& row : Options()) {
        // A flag completes nothing unless it names what follows (-l PROJECT).
        if (row.completion != completion || (completion == Completion::none && row.argument == nullptr))
            continue;
        if (row.shortName != 0)
            names += std::string(names.empty() ? "" : " | ") + "-" + row.shortName;
        names += (names.empty() ? "" : " | ") + LongName(row);
    }
    return names;
}

}  // namespace

std::string ManOptions()
{
    std::string text;
    for (const OptionRow& row : Options()) {
        text += ManTerm(row);
        // The row of --form has no manual text of its own; its entry is put together from the
        // texts of the forms, in their table order.
        if (row.id == OptionId::form) {
            for (const FormRow& form : Forms())
                text += Indented(form.man);
        } else {
            text += Indented(row.man);
        }
        // The empty line ends the entry, and after the last one it also keeps the "*--*" entry
        // apart when the text is spliced into a page.
        text += "\n";
    }
    return text;
}

std::string ManOptionsOf(const std::string& page)
{
    // The end is searched from the heading on, so an earlier "*--*" in the page is not taken for
    // it. Without a heading the second search starts at npos and finds nothing either.
    const std::size_t start = page.find(kOptionsHeading);
    const std::size_t end = page.find(kOptionsEnd, start);
    if (start == std::string::npos || end == std::string::npos)
        return {};
    return page.substr(start + kOptionsHeading.size(), end - start - kOptionsHeading.size());
}

// Keeps all before and after the two markers byte for byte. A page that lacks either marker comes
// back unchanged, so a caller that must know asks ManOptionsOf first.
std::string WithManOptions(const std::string& page)
{
    const std::size_t start = page.find(kOptionsHeading);
    const std::size_t end = page.find(kOptionsEnd, start);
    if (start == std::string::npos || end == std::string::npos)
        return page;
    return page.substr(0, start + kOptionsHeading.size()) + ManOptions() + page.substr(end);
}

// Where the names of the forms go in a reply.
constexpr std::string_view kFormsPlaceholder = "FORMS";

// What bash offers after an option taking each kind of argument: the lines
// before the arm's `return`.
struct CompletionArm {
    // Names() turns this into the arm's pattern. At least one option must use the kind, because an
    // arm with an empty pattern is a syntax error in bash.
    Completion completion;
    const char* reply;
};
// The arm for `none` has no commands but still returns, so after an option such as --jobs nothing
// is offered instead of the file names at the end of the script.
constexpr CompletionArm kCompletionArms[] = {
    {.completion = Completion::file,
     .reply = "        compopt -o filenames 2>/dev/null\n"
              "        mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n"},
    {.completion = Completion::project,
     .reply = "        compopt -o filenames 2>/dev/null\n"
              "        mapfile -t COMPREPLY < <(compgen -f -X '!*.orvd' -- \"$cur\"; compgen -d -- \"$cur\")\n"},
    {.completion = Completion::folder,
     .reply = "        compopt -o filenames 2>/dev/null\n"
              "        mapfile -t COMPREPLY < <(compgen -d -- \"$cur\")\n"},
    {.completion = Completion::formName, .reply = "        mapfile -t COMPREPLY < <(compgen -W 'FORMS' -- \"$cur\")\n"},
    {.completion = Completion::none, .reply = ""},  // a value bash cannot guess
};

std::string BashCompletion()
{
    std::string forms, words;
    for (const FormRow& form : Forms())
        forms += (forms.empty() ? "" : " ") + std::string(form.name);
    // The space after the last word keeps it apart from the bare "--" that the script adds to the
    // same list.
    for (const OptionRow& row : Options())
        words += LongName(row) + " ";
    std::string text = R"(# bash completion for orvane-convert
# shellcheck shell=bash
# Made from orvane-convert's option table (cli/option_table.cpp) by
# orvane-option-files; a test fails when the two differ.

_orvane_convert()
{
    local cur prev i
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}
    # bash splits `--output=FILE` at the '=' into `--output`, `=`, `FILE`.
    if [[ $cur == = ]]; then
        cur=
    elif [[ $prev == = && $COMP_CWORD -ge 2 ]]; then
        prev=${COMP_WORDS[COMP_CWORD-2]}
    fi

    # After `--` every word is a source or the project.
    for ((i = 1; i < COMP_CWORD; i++)); do
        if [[ ${COMP_WORDS[i]} == -- ]]; then
            compopt -o filenames 2>/dev/null
            mapfile -t COMPREPLY < <(compgen -f -- "$cur")
            return
        fi
    done

    case $prev in
    )";
    // The text before the loop and each arm end in four spaces, which indent the next pattern and,
    // after the last arm, the `esac`.
    for (const CompletionArm& arm : kCompletionArms) {
        std::string reply = arm.reply;
        // Only the arm for form names holds the placeholder; it becomes "exact c asm", which
        // compgen -W splits at the spaces.
        if (const std::size_t at = reply.find(kFormsPlaceholder); at != std::string::npos)
            reply.replace(at, kFormsPlaceholder.size(), forms);
        text += Names(arm.completion) + ")\n" + reply + "        return\n        ;;\n    ";
    }
    text += R"(esac

    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W ')"
        + words + R"(--' -- "$cur")
        return
    fi
    # Sources are files or folders, and a project is a file.
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
}
complete -F _orvane_convert orvane-convert
)";
    return text;
}

std::string CMakeOptions()
{
    std::string keywords, flags, values, lists, library, assembly, forms, rows;
    for (const FormRow& form : Forms()) {
        forms += std::string(forms.empty() ? "" : " ") + form.name;
        // A library form is one that can carry --source, tested by the same Fits() as any other
        // option.
        if (Fits(form, OptionOf(OptionId::source)))
            library += std::string(library.empty() ? "" : " ") + form.name;
        if (form.assembly)
            assembly += std::string(assembly.empty() ? "" : " ") + form.name;
    }
    for (const OptionRow& row : Options()) {
        // Options without a keyword, such as --output, leave no trace in the CMake file.
        if (row.cmakeKeyword == nullptr)
            continue;
        const std::string keyword = row.cmakeKeyword;
        keywords += (keywords.empty() ? "" : " ") + keyword;
        // The argument is tested before `repeatable`: GZIP is a flag, EXCLUDE a list and JOBS a
        // single value. The reference lets one append serve all three.
        std::string& kind = row.argument == nullptr ? flags : row.repeatable ? lists : values;
        kind += (kind.empty() ? "" : " ") + keyword;
        rows += "\nset(_ORVANE_" + keyword + "_OPTION " + LongName(row) + ")\n";
        // An option that goes with any form gets no _FORMS variable.
        if (row.capability != kAnyForm) {
            std::string fits;
            for (const FormRow& form : Forms()) {
                if (Fits(form, row))
                    fits += std::string(fits.empty() ? "" : " ") + form.name;
            }
            rows += "set(_ORVANE_" + keyword + "_FORMS " + fits + ")\n";
        }
        if (row.needs && OptionOf(*row.needs).cmakeKeyword != nullptr)
            rows += "set(_ORVANE_" + keyword + "_NEEDS " + OptionOf(*row.needs).cmakeKeyword + ")\n";
        // Checks are numbered from 0 and their count is written last, so URL_PREFIX has CHECK0 to
        // CHECK2 and CHECKS 3. A rule without checks, as for EXCLUDE, writes none of these
        // variables.
        int n = 0;
        for (const CMakeCheck& check : RuleOf(row.rule).cmakeChecks()) {
            const std::string name = "_ORVANE_" + keyword + "_CHECK" + std::to_string(n++);
            rows += "set(" + name + "_PATTERN " + Bracketed(check.pattern) + ")\n";
            rows += "set(" + name + "_REFUSES " + (check.refuses ? "TRUE" : "FALSE") + ")\n";
            // The language is fixed to English and not taken from the locale, so the file comes
            // out the same on every machine.
            rows += "set(" + name + "_PROBLEM "
                + Bracketed(ValueProblemText(Language::english, check.problem, "@OPTION@", "@VALUE@")) + ")\n";
        }
        if (n > 0)
            rows += "set(_ORVANE_" + keyword + "_CHECKS " + std::to_string(n) + ")\n";
    }
    return "# orvane-convert's options as keywords of orvane_add_header and\n"
           "# orvane_add_library, in the order the converter checks them, with the\n"
           "# forms each goes with, the keyword it needs and the checks of its value:\n"
           "# each a pattern that a good value matches (REFUSES FALSE) or a bad one\n"
           "# does (TRUE), with the converter's English words for a bad one (@OPTION@\n"
           "# and @VALUE@ stand for the keyword and the value). Made from the option\n"
           "# table (cli/option_table.cpp) by orvane-option-files; a test fails when\n"
           "# the two differ.\n\n"
           "set(_ORVANE_FORMS "
        + forms
        + ")\n"
          "set(_ORVANE_LIBRARY_FORMS "
        + library
        + ")\n"
          "set(_ORVANE_ASSEMBLY_FORMS "
        + assembly
        + ")\n"
          "set(_ORVANE_KEYWORDS "
        + keywords
        + ")\n"
          "set(_ORVANE_FLAG_KEYWORDS "
        + flags
        + ")\n"
          "set(_ORVANE_VALUE_KEYWORDS "
        + values
        + ")\n"
          "set(_ORVANE_LIST_KEYWORDS "
        + lists + ")\n" + rows;
}

}  // namespace cli
