/*
 * Checks parsed arguments in two passes: first the rules carried by the option table's rows, then
 * the form's needs and single values, written out by hand. Each check returns at once, so a later
 * one may rely on those before it. The result is a string literal that words the rule as it should
 * hold, and the caller frees nothing.
 */
#include "argument_invariants.h"

#include "cli/option_table.h"
#include "core/header/identifiers.h"

namespace cli {

namespace {

bool OthersInEffect(const Arguments& args, OptionId except)
{
    for (const OptionRow& row : Options()) {
        if (row.id != except && row.inEffect(args))
            return true;
    }
    return false;
}

}  // namespace

const char* BrokenInvariant(const Arguments& args)
{
    const FormRow& form = FormOf(args.form);
    for (const OptionRow& row : Options()) {
        if (!row.inEffect(args))
            continue;
        if (!Fits(form, row))
            return "an option in effect goes with the form";
        if (row.needs && !OptionOf(*row.needs).inEffect(args))
            return "an option in effect has the option it needs";
        // The row's own id is left out, since it is in effect here and would count as its own
        // company.
        if ((row.stops || row.alone) && OthersInEffect(args, row.id))
            return "an option that answers or stands alone has no other";
        if (row.needsHeaderFile && args.output == "-")
            return "an option that needs a header file has one";
    }
    if (form.assembly && args.mode != Arguments::Mode::List && !args.source)
        return "a form that writes an assembler source has --source";
    if (form.needs && !OptionOf(*form.needs).inEffect(args))
        return "a form has the option it needs";
    if (args.source && (args.mode != Arguments::Mode::Sources || args.output == "-" || args.source->empty()))
        return "--source writes beside a header file";
    // Only notIdentifier breaks this rule; a name with another flaw passes.
    if (args.index && core::CNameFlawOf(*args.index) == core::CNameFlaw::notIdentifier)
        return "--index is a C identifier";
    if (args.gzipMinSaving && (*args.gzipMinSaving < 0 || *args.gzipMinSaving > 100))
        return "--gzip-min-saving is a percentage";
    // Zero passes. 64 & 63 is 0, so 64 passes; 48 & 47 is 32, so 48 fails.
    if (args.align != 0 && (args.align > 65536 || (args.align & (args.align - 1)) != 0))
        return "--align is a power of two";
    // The empty test comes first because back() on an empty string is undefined.
    if (!args.baseDir.empty() && args.baseDir.back() != '/')
        return "the base folder ends with '/'";
    if (args.mode != Arguments::Mode::Sources && (!args.baseDir.empty() || !args.sources.empty()))
        return "a project takes no base and no sources";
    return nullptr;
}

}  // namespace cli
