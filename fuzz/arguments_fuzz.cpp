// Fuzzes the command line of orvane-convert: the input, split at NUL bytes,
// is the argument list. Every parse either gives arguments or exactly one
// usage problem, and a second parse in the same process gives the same
// answer. Parsed arguments keep the rules of the option table itself
// (cli/option_table.h): each option in effect goes with the form and has the
// option it needs, and one that answers or stands alone has no company. Any
// of these that a valid command line breaks is a fault of this target, not
// of the parser: tests/cli/option_rules_test.cpp holds them to the valid
// command lines of the README.

#include "argument_invariants.h"
#include "cli/argument_messages.h"
#include "cli/arguments.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> args;
    if (size > 0) {
        args.emplace_back();
        for (size_t i = 0; i < size; ++i) {
            if (data[i] == 0)
                args.emplace_back();
            else
                args.back() += static_cast<char>(data[i]);
        }
    }

    cli::ArgumentProblem problem;
    const auto parsed = cli::ParseArguments(args, problem);
    const char* broken = nullptr;
    if (parsed.has_value() == (problem.kind != cli::ArgumentProblem::Kind::none))
        broken = "arguments or one usage problem, never both or neither";
    cli::ArgumentProblem again;
    if (broken == nullptr && (cli::ParseArguments(args, again) != parsed || again != problem))
        broken = "a second parse gives the same answer";
    if (broken == nullptr && !parsed && cli::ArgumentProblemText(problem).empty())
        broken = "every problem has its words";
    if (broken == nullptr && parsed)
        broken = cli::BrokenInvariant(*parsed);
    if (broken != nullptr) {
        std::fprintf(stderr, "invariant broken: %s\n", broken);
        std::abort();
    }
    return 0;
}
