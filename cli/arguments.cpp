#include "cli/arguments.h"

#include "cli/option_table.h"

#include <array>
#include <cstddef>
#include <getopt.h>
#include <string_view>
#include <utility>

namespace cli {

namespace {

constexpr std::size_t kOptionCount = static_cast<std::size_t>(OptionId::version) + 1;

// getopt_long's tables, made from the option table: a long option's value is
// its row plus 256, beyond every short option's character.
struct GetoptTables {
    std::vector<option> longOptions;
    std::string shortOptions;
};

const GetoptTables& Tables()
{
    static const GetoptTables tables = [] {
        GetoptTables t;
        // The leading ':' makes a missing value its own answer; '+' is left
        // out so that options may follow the operands, as with most GNU tools.
        t.shortOptions = ":";
        for (const OptionRow& row : Options()) {
            const int value = 256 + static_cast<int>(row.id);
            t.longOptions.push_back({row.name, row.argument ? required_argument : no_argument, nullptr, value});
            if (row.shortName != 0)
                t.shortOptions += std::string(1, row.shortName) + (row.argument ? ":" : "");
        }
        t.longOptions.push_back({nullptr, 0, nullptr, 0});
        return t;
    }();
    return tables;
}

// The row of what getopt_long answered: a long option's value or a short
// option's character.
const OptionRow* RowOf(int value)
{
    for (const OptionRow& row : Options()) {
        if (value == 256 + static_cast<int>(row.id) || (row.shortName != 0 && value == row.shortName))
            return &row;
    }
    return nullptr;
}

// The long options that `name` (without its dashes) abbreviates, in the
// order of the table.
std::string Abbreviated(std::string_view name, std::size_t& count)
{
    std::string names;
    count = 0;
    for (const OptionRow& row : Options()) {
        if (std::string_view(row.name).starts_with(name)) {
            names += (names.empty() ? "" : " ") + LongName(row);
            ++count;
        }
    }
    return names;
}

ArgumentProblem Problem(ArgumentProblem::Kind kind, std::string subject = {}, std::string detail = {})
{
    return {.kind = kind, .subject = std::move(subject), .detail = std::move(detail)};
}

// What getopt_long refused. `arg` is the element it last stepped past: an
// unknown or ambiguous long option (value 0) or one given a value it does not
// take stands there whole; an unknown short option may sit inside a group
// such as -lx, which getopt_long has not yet stepped past.
ArgumentProblem Refused(const std::string& arg, int value)
{
    using Kind = ArgumentProblem::Kind;
    const std::size_t equals = arg.find('=');
    const std::string typed = arg.substr(0, equals);
    if (value == 0) {
        std::size_t count = 0;
        const std::string candidates
            = arg.starts_with("--") ? Abbreviated(std::string_view(typed).substr(2), count) : "";
        if (count < 2)
            return Problem(Kind::unknownOption, typed);
        return Problem(Kind::ambiguousOption, typed, candidates);
    }
    const OptionRow* row = RowOf(value);
    const std::string name = row != nullptr ? LongName(*row) : std::string();
    if (arg.starts_with("--") && equals != std::string::npos && !name.empty() && name.starts_with(typed))
        return Problem(Kind::takesNoValue, name);
    return Problem(Kind::unknownOption, std::string("-") + static_cast<char>(value));
}

// What each option was given, by row: one empty value per use of a flag.
using Given = std::array<std::vector<std::string>, kOptionCount>;

bool IsGiven(const Given& given, OptionId id)
{
    return !given[static_cast<std::size_t>(id)].empty();
}

// The first problem of the options together, in the order of the table: a
// form that cannot do what an option asks, an option that another needs, a
// value its rule refuses.
std::optional<ArgumentProblem> Unfit(const Given& given, const FormRow& form)
{
    using Kind = ArgumentProblem::Kind;
    for (const OptionRow& row : Options()) {
        const auto& values = given[static_cast<std::size_t>(row.id)];
        if (values.empty())
            continue;
        if (!Fits(form, row))
            return Problem(Kind::needsOption, LongName(row),
                           LongName(OptionOf(OptionId::form)) + " " + FirstFormWith(row.capability).name);
        if (row.needs && !IsGiven(given, *row.needs))
            return Problem(Kind::needsOption, LongName(row), LongName(OptionOf(*row.needs)));
        const ValueRule& rule = RuleOf(row.rule);
        for (const std::string& value : values) {
            if (rule.problem(value)) {
                ArgumentProblem problem = Problem(Kind::badValue, LongName(row), value);
                problem.rule = row.rule;
                return problem;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<Arguments> ParseArguments(const std::vector<std::string>& args, ArgumentProblem& problem)
{
    using Kind = ArgumentProblem::Kind;
    // getopt_long permutes its argv, so it gets copies.
    std::vector<std::string> storage;
    storage.reserve(args.size() + 1);
    storage.emplace_back("orvane-convert");
    storage.insert(storage.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : storage)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(storage.size());

    const GetoptTables& tables = Tables();
    Given given;
    optind = 0;  // a full restart, for a second parse in the same process
    opterr = 0;
    for (;;) {
        const int opt = getopt_long(argc, argv.data(), tables.shortOptions.c_str(), tables.longOptions.data(), nullptr);
        if (opt == -1)
            break;
        if (opt == ':') {
            // A value goes missing only at the end, where the option stands alone.
            const std::string arg = argv[static_cast<std::size_t>(optind - 1)];
            problem
                = Problem(Kind::needsValue, arg.starts_with("--") ? arg : std::string("-") + static_cast<char>(optopt));
            return std::nullopt;
        }
        const OptionRow* row = opt == '?' ? nullptr : RowOf(opt);
        if (row == nullptr) {
            problem = Refused(argv[static_cast<std::size_t>(optind - 1)], optopt);
            return std::nullopt;
        }
        if (row->stops) {
            Arguments result;
            row->apply(result, {});
            return result;
        }
        auto& values = given[static_cast<std::size_t>(row->id)];
        if (row->argument && !row->repeatable && !values.empty()) {
            problem = Problem(Kind::givenTwice, LongName(*row));
            return std::nullopt;
        }
        values.emplace_back(row->argument ? optarg : "");
    }
    const std::vector<std::string> positional(argv.begin() + optind, argv.begin() + argc);

    for (const OptionRow& row : Options()) {
        if (!row.alone || !IsGiven(given, row.id))
            continue;
        std::size_t options = 0;
        for (const auto& values : given)
            options += values.empty() ? 0 : 1;
        if (options > 1 || positional.size() > 1) {
            problem = Problem(Kind::listTakesOneProject);
            return std::nullopt;
        }
    }
    const auto& forms = given[static_cast<std::size_t>(OptionId::form)];
    const FormRow* form = forms.empty() ? &FormOf(Arguments::Form::exact) : FormNamed(forms.front());
    if (form == nullptr) {
        // The form's own value comes first: every other check depends on it.
        problem = Problem(Kind::badValue, LongName(OptionOf(OptionId::form)), forms.front());
        problem.rule = ValueRuleId::formName;
        return std::nullopt;
    }
    if (auto unfit = Unfit(given, *form)) {
        problem = *unfit;
        return std::nullopt;
    }
    const auto& outputs = given[static_cast<std::size_t>(OptionId::output)];
    const bool standardOutput = !outputs.empty() && outputs.front() == "-";
    const auto& sources = given[static_cast<std::size_t>(OptionId::source)];
    if (!sources.empty() && (outputs.empty() || standardOutput || sources.front().empty())) {
        problem = Problem(Kind::sourceNeedsFiles);
        return std::nullopt;
    }
    if (form->assembly && sources.empty() && !IsGiven(given, OptionId::list)) {
        problem = Problem(Kind::formNeedsSource, form->name);
        return std::nullopt;
    }
    if (form->needs && !IsGiven(given, *form->needs)) {
        problem = Problem(Kind::needsOption, LongName(OptionOf(OptionId::form)) + " " + form->name,
                          LongName(OptionOf(*form->needs)));
        return std::nullopt;
    }
    for (const OptionRow& row : Options()) {
        if (standardOutput && row.needsHeaderFile && IsGiven(given, row.id)) {
            problem = Problem(Kind::notOnStandardOutput, LongName(row));
            return std::nullopt;
        }
    }
    if (outputs.empty() && !IsGiven(given, OptionId::list) && positional.size() > 1) {
        problem = Problem(Kind::oneProjectAtMost);
        return std::nullopt;
    }

    Arguments result;
    for (const OptionRow& row : Options()) {
        for (const std::string& value : given[static_cast<std::size_t>(row.id)])
            row.apply(result, value);
    }
    if (!outputs.empty()) {
        result.mode = Arguments::Mode::Sources;
        result.sources = positional;
    } else if (!positional.empty()) {
        result.project = positional.front();
    }
    return result;
}

}  // namespace cli
