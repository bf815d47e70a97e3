/*
 * Turns a refused command line, or a request for help, into text in the given language. The
 * problem arrives as a kind with its subject and detail, and the switch picks the message those
 * fill in. A refused value takes a longer way, through its rule, because the problem holds the
 * rule's id and not its message.
 */
#include "cli/argument_messages.h"

#include "cli/option_table.h"

namespace cli {

namespace {

// The names of the forms as a list: "exact, c, asm or lwip".
std::string FormList(Language language)
{
    const bool japanese = language == Language::japanese;
    const auto forms = Forms();
    std::string list;
    for (std::size_t i = 0; i < forms.size(); ++i) {
        // With four names, i = 1 and 2 get the comma and i = 3 the word, since 3 + 1 < 4 fails. A
        // single name gets no separator.
        if (i > 0)
            list += i + 1 < forms.size() ? (japanese ? "、" : ", ") : (japanese ? " か " : " or ");
        list += forms[i].name;
    }
    return list;
}

}  // namespace

std::string ValueProblemText(Language language, Message problem, std::string_view option, std::string_view value)
{
    const std::string subject = std::string(option) + " " + std::string(value);
    // Each value problem is handed the same three texts: option with value, value alone, and the
    // form names.
    return Text(language, problem, {subject, value, FormList(language)});
}

std::string ArgumentProblemText(Language language, const ArgumentProblem& p)
{
    using Kind = ArgumentProblem::Kind;
    switch (p.kind) {
    case Kind::none: break;
    case Kind::unknownOption: return Text(language, Message::unknownOption, {p.subject});
    case Kind::ambiguousOption: return Text(language, Message::ambiguousOption, {p.subject, p.detail});
    case Kind::takesNoValue: return Text(language, Message::takesNoValue, {p.subject});
    case Kind::needsValue: return Text(language, Message::needsValue, {p.subject});
    case Kind::givenTwice: return Text(language, Message::givenTwice, {p.subject});
    case Kind::needsOption: return Text(language, Message::needsOption, {p.subject, p.detail});
    case Kind::badValue:
        // The rule runs again on the same value to tell which message it refused with; the
        // fallback serves only if it now accepts the value.
        return ValueProblemText(language, RuleOf(p.rule).problem(p.detail).value_or(Message::unknownOption), p.subject,
                                p.detail);
    case Kind::notOnStandardOutput: return Text(language, Message::depFileOnStandardOutput, {p.subject});
    case Kind::sourceNeedsFiles: return Text(language, Message::sourceNeedsFiles);
    case Kind::formNeedsSource: return Text(language, Message::asmNeedsSource, {p.subject});
    case Kind::listTakesOneProject: return Text(language, Message::listTakesOneProject);
    case Kind::oneProjectAtMost: return Text(language, Message::oneProjectAtMost);
    }
    // Kind::none ends here, so no problem gives an empty text.
    return {};
}

std::string ArgumentProblemText(const ArgumentProblem& problem)
{
    return ArgumentProblemText(CurrentLanguage(), problem);
}

std::string UsageText(Language language)
{
    const bool japanese = language == Language::japanese;
    std::string text = Text(language, Message::usage);
    for (const OptionRow& row : Options()) {
        // The form option's own row is replaced by the help of each form, in the order of the form
        // table.
        if (row.id == OptionId::form) {
            for (const FormRow& form : Forms())
                text += japanese ? form.help.japanese : form.help.english;
        } else {
            text += japanese ? row.help.japanese : row.help.english;
        }
    }
    return text + Text(language, Message::usageTail);
}

}  // namespace cli
