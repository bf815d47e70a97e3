#pragma once
// What orvane-convert says about its command line: the text of a refused
// command line's problem, and --help, both made from the option table.

#include "cli/arguments.h"
#include "cli/messages.h"

#include <string>

namespace cli {

// The line for `problem`, without the "orvane-convert: " prefix.
std::string ArgumentProblemText(Language language, const ArgumentProblem& problem);
std::string ArgumentProblemText(const ArgumentProblem& problem);

// The text of `problem`, a value rule's refusal of `value` given to `option`.
std::string ValueProblemText(Language language, Message problem, std::string_view option, std::string_view value);

// --help: the usage, every option's lines in the order of the table, and
// the notes on language and exit status.
std::string UsageText(Language language);

}  // namespace cli
