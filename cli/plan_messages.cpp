/*
 * Turns one problem of a header's plan into the sentence shown to the user. ProblemText picks a
 * catalog message by the problem's kind and fills it from the problem's fields, whose meaning
 * depends on that kind. Where a name is at fault, a first catalog text describes whose name it is,
 * and that finished phrase becomes an argument of the second, which says what is wrong. The small
 * helpers choose the reason and quote the bytes.
 */
#include "cli/plan_messages.h"

#include "cli/messages.h"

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
    // The cast keeps a byte above 0x7F from being sign-extended: 0xE3 prints as '\xE3', not as
    // eight hex digits. Those six characters and the terminator fit the buffer of eight.
    std::snprintf(text, sizeof text, "'\\x%02X'", static_cast<unsigned char>(c));
    return text;
}

Message Why(core::IdentifierFlawOrigin origin)
{
    switch (origin) {
    case core::IdentifierFlawOrigin::folderSeparator: return Message::flawFolderSeparator;
    case core::IdentifierFlawOrigin::dot: return Message::flawDot;
    case core::IdentifierFlawOrigin::dash: return Message::flawDash;
    case core::IdentifierFlawOrigin::space: return Message::flawSpace;
    case core::IdentifierFlawOrigin::leadingDigit: return Message::flawLeadingDigit;
    case core::IdentifierFlawOrigin::other: break;
    }
    return Message::flawOtherByte;
}

std::string FlawsText(const core::PlanProblem& p)
{
    std::string flaws;
    // Each flaw becomes a phrase naming its byte, and the phrases are joined with ", " into one
    // argument, so a name with several flaws still gives a single message.
    for (const core::IdentifierFlaw& flaw : p.flaws)
        flaws += (flaws.empty() ? "" : ", ") + Text(Why(flaw.origin), {Quoted(flaw.byte)});
    return Text(Message::notCIdentifier, {p.file, p.name, flaws});
}

Message FlawMessage(core::CNameFlaw flaw)
{
    switch (flaw) {
    case core::CNameFlaw::keyword: return Message::nameIsKeyword;
    case core::CNameFlaw::reserved: return Message::nameIsReserved;
    case core::CNameFlaw::predefined: return Message::nameIsPredefined;
    case core::CNameFlaw::library: return Message::nameIsLibrary;
    // Neither value names a more specific reason, so both take the general message below, as would
    // a value outside the enumeration.
    case core::CNameFlaw::none:
    case core::CNameFlaw::notIdentifier: break;
    }
    return Message::nameIsNoIdentifier;
}

// "--index NAME" and, for one of its companions, the companion.
std::string IndexSubject(const core::HeaderPlan& plan, const std::string& name)
{
    const std::string index = plan.options.indexName.value_or(std::string());
    // A companion's message carries the index name too, because the companion is not what the user
    // typed after --index.
    return name == index ? Text(Message::indexName, {index}) : Text(Message::indexCompanion, {index, name});
}

}  // namespace

std::string ProblemText(const core::HeaderPlan& plan, const core::PlanProblem& p)
{
    using Kind = core::PlanProblemKind;
    // There is no default case, so a compiler that warns about unhandled enumerators can point
    // here when a kind is added.
    switch (p.kind) {
    case Kind::unreadable:
    case Kind::outputIsDevice: return FileErrorText(p.error);
    case Kind::folderBlocked: return Text(Message::folderInTheWay, {p.file, p.error.path});
    case Kind::folder:
    case Kind::outputIsFolder: return Text(Message::isAFolder, {p.file});
    case Kind::givenTwice:
        // Equal texts need to be named just once; when they differ, both are shown so the user can
        // find the two arguments.
        return p.file == p.other ? Text(Message::givenTwice, {p.file})
                                 : Text(Message::sourceGivenTwice, {p.file, p.other});
    case Kind::unreachableUrl: return Text(Message::unreachableUrl, {p.file, p.name});
    case Kind::notRegularFile: return Text(Message::notARegularFile, {p.file});
    case Kind::sourceIsHeader: return Text(Message::headerIsSource, {p.file, p.other});
    case Kind::nameClash:
    case Kind::exactClash: return Text(Message::nameIsTaken, {Text(Message::identifierOf, {p.file, p.name}), p.other});
    case Kind::guardFlaw: return Text(FlawMessage(p.flaw), {Text(Message::guardOf, {p.file, p.name})});
    case Kind::includeNameFlaw:
        return Text(Message::includeNameFlaw,
                    {p.file, p.other == "??" ? Text(Message::trigraphStart, {}) : Quoted(p.other.front())});
    case Kind::guardClash: return Text(Message::nameIsGuard, {Text(Message::identifierOf, {p.file, p.name})});
    case Kind::nameFlaw:
    case Kind::exactNameFlaw: return Text(FlawMessage(p.flaw), {Text(Message::identifierOf, {p.file, p.name})});
    case Kind::backslashInName: return Text(Message::backslashInName, {p.file});
    case Kind::rootFolder: return Text(Message::rootFolder, {p.file});
    case Kind::outsideBase: return Text(Message::outsideBase, {p.file});
    case Kind::fallbackMissing: return Text(Message::fallbackMissing, {p.name});
    case Kind::indexNameFlaw: return Text(FlawMessage(p.flaw), {IndexSubject(plan, p.name)});
    case Kind::indexNameClash:
        // An empty p.file means that the index name collides with the include guard; otherwise
        // p.file is what already has the name.
        return p.file.empty() ? Text(Message::nameIsGuard, {IndexSubject(plan, p.name)})
                              : Text(Message::nameIsTaken, {IndexSubject(plan, p.name), p.file});
    case Kind::dataFileIsProject: return Text(Message::dataFileIsProject, {p.file});
    case Kind::dataFileIsHeader: return Text(Message::dataFileIsHeader, {p.file});
    case Kind::dataFileIsDepFile: return Text(Message::dataFileIsDepFile, {p.file});
    case Kind::dataFileIsSource: return Text(Message::dataFileIsSource, {p.file, p.other});
    case Kind::macroClash:
        // The guard and the index name both come with an empty p.file, so the comparison with
        // plan.guard tells them apart and has to come first. An empty file with another name is
        // then an --index name, and a file that is set means the identifier made for it.
        if (p.file.empty() && p.name == plan.guard)
            return Text(Message::guardIsMacro, {p.name});
        return Text(Message::nameIsMacro,
                    {p.file.empty() ? IndexSubject(plan, p.name) : Text(Message::identifierOf, {p.file, p.name})});
    case Kind::headerIsProject: return Text(Message::headerIsProject, {p.file});
    case Kind::depFileIsProject: return Text(Message::depFileIsProject, {p.file});
    case Kind::depFileIsHeader: return Text(Message::depFileIsHeader, {p.file});
    case Kind::depFileIsSource: return Text(Message::depFileIsSource, {p.file, p.other});
    case Kind::notCIdentifier: return FlawsText(p);
    case Kind::highBytes: return Text(Message::highBytes, {p.file});
    case Kind::emptySource: return Text(Message::emptySource, {p.file, p.name});
    }
    // Reached only by a kind outside the enumeration; the bare file name is then the whole text.
    return p.file;
}

}  // namespace cli
