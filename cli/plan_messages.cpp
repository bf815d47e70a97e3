#include "cli/plan_messages.h"

#include <cstdio>

namespace cli {

namespace {

std::string Quoted(char c)
{
    if (c > ' ' && c < 0x7F)
        return std::string("'") + c + "'";
    if (c == ' ')
        return "' '";
    char text[8];
    std::snprintf(text, sizeof text, "'\\x%02X'", static_cast<unsigned char>(c));
    return text;
}

const char* Why(core::IdentifierFlawOrigin origin)
{
    switch (origin) {
    case core::IdentifierFlawOrigin::folderSeparator: return "a folder separator";
    case core::IdentifierFlawOrigin::dot: return "a dot in a folder name or a second dot";
    case core::IdentifierFlawOrigin::dash: return "a dash";
    case core::IdentifierFlawOrigin::space: return "a space";
    case core::IdentifierFlawOrigin::leadingDigit: return "a leading digit from the header's name";
    case core::IdentifierFlawOrigin::other: break;
    }
    return "a byte outside A-Z, a-z, 0-9 and _";
}

std::string FlawsText(const std::string& identifier, const std::vector<core::IdentifierFlaw>& flaws)
{
    std::string text = "identifier " + identifier + " is not a C identifier: ";
    for (std::size_t i = 0; i < flaws.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += Quoted(flaws[i].byte) + " (" + Why(flaws[i].origin) + ")";
    }
    return text + "; --form c makes it one";
}

const char* FlawText(core::CNameFlaw flaw)
{
    switch (flaw) {
    case core::CNameFlaw::none:
    case core::CNameFlaw::notIdentifier: break;
    case core::CNameFlaw::keyword: return "is a keyword of C or C++";
    case core::CNameFlaw::reserved: return "is reserved in C and C++ (a leading '_', or '__')";
    case core::CNameFlaw::predefined: return "is predefined by compilers (main, linux, unix)";
    }
    return "is not a C identifier";
}

// "--index NAME" and, for one of its companions, the companion.
std::string IndexText(const core::HeaderPlan& plan, const std::string& name)
{
    const std::string index = plan.options.indexName.value_or(std::string());
    return "--index " + index + (name == index ? std::string() : ": " + name);
}

}  // namespace

std::string ProblemText(const core::HeaderPlan& plan, const core::PlanProblem& p)
{
    using Kind = core::PlanProblemKind;
    switch (p.kind) {
    case Kind::unreadable:
    case Kind::folderBlocked: return core::FileErrorMessage(p.error);
    case Kind::folder: return p.file + ": is a folder, not a file";
    case Kind::notRegularFile: return p.file + ": is not a regular file";
    case Kind::sourceIsHeader: return core::FileErrorMessage({core::FileErrorCause::sharingViolation, p.file});
    case Kind::nameClash:
    case Kind::exactClash: return p.file + ": identifier " + p.name + " is also that of " + p.other;
    case Kind::guardClash: return p.file + ": identifier " + p.name + " is also the include guard";
    case Kind::nameFlaw: return p.file + ": identifier " + p.name + " " + FlawText(p.flaw);
    case Kind::backslashInName:
        return p.file + ": a name holding '\\' cannot be stored: '\\' separates the folders of stored paths";
    case Kind::outsideBase: return p.file + ": lies outside the --base folder";
    case Kind::indexNameFlaw: return IndexText(plan, p.name) + " " + FlawText(p.flaw);
    case Kind::indexNameClash:
        return IndexText(plan, p.name) + (p.file.empty() ? " is also the include guard" : " is also that of " + p.file);
    case Kind::headerIsProject: return "the header " + p.file + " is the project file";
    case Kind::depFileIsProject: return "--depfile " + p.file + " is the project file";
    case Kind::depFileIsHeader: return "--depfile " + p.file + " is the header";
    case Kind::depFileIsSource: return "--depfile " + p.file + " is the source " + p.other;
    case Kind::notCIdentifier: return p.file + ": " + FlawsText(p.name, p.flaws);
    case Kind::highBytes:
        return p.file
            + ": holds bytes above 127, which C++ rejects in const char: use --form c, or compile with "
              "-funsigned-char";
    case Kind::emptySource:
        return p.file + ": is empty: " + p.name
            + "[ 0] = {} is an empty array, which C and C++ reject when "
              "pedantic: use --form c";
    }
    return p.file;
}

}  // namespace cli
