// The option table read from its two sides: every value rule judged by the
// converter and by the CMake module (cmake/OrvaneOptions.cmake through
// OrvaneHeader.cmake) with one verdict and one text, and the invariants the
// arguments fuzz target checks, held to the valid command lines of the
// README.

#include "argument_invariants.h"
#include "cli/argument_messages.h"
#include "cli/arguments.h"
#include "cli/option_table.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

// Good and bad values of each rule; the edges where the two sides once
// disagreed (ALIGN 00064, GZIP_MIN_SAVING 0100, INDEX int) among them.
const std::map<cli::ValueRuleId, std::vector<std::string>> kSamples = {
    {cli::ValueRuleId::formName, {"exact", "c", "asm", "C", "pascal", "", "c ", "asmc"}},
    {cli::ValueRuleId::identifier,
     {"web_files", "int", "_x", "a__b", "main", "unix", "9x", "", "a-b", "Main", "xor_eq", "\xc3\xa9"}},
    {cli::ValueRuleId::percentage, {"0", "10", "100", "0100", "00", "101", "1000", "-1", "+5", "", "5%", " 5"}},
    {cli::ValueRuleId::sectionName, {".rodata", "$x_1", ".text.web", "a b", "", "a/b", "x\xc3\xa9"}},
    {cli::ValueRuleId::alignment,
     {"1", "64", "00064", "65536", "0", "3", "131072", "000", "-4", "4K", "", "0x40", "065536"}},
    {cli::ValueRuleId::urlPrefix, {"", "/", "/ui", "/ui/", "///", "ui", "/a?b", "/a#b", "/a b", "/\x01", "/\xc3\xa9"}},
    {cli::ValueRuleId::fallbackFile, {"index.html", "/index.html", "app/", "/", "", "//", "a/b", "\xc3\xa9"}},
    {cli::ValueRuleId::cacheRule,
     {"*.js=max-age=60", "a=b", "=b", "a=", "a", "", "a==", "**=no-cache", "a=\x01", "a=\xc3\xa9", "\xc3\xa9=x"}},
    {cli::ValueRuleId::size,
     {"0", "512K", "2M", "65536", "999999999999", "0000000000001K", "1000000000000", "1G", "K", "", "-1", "1.5M"}},
    {cli::ValueRuleId::jobCount,
     {"1", "2", "99", "100", "999", "1000", "1019", "1020", "1024", "01024", "0", "1025", "1030", "1100", "2000",
      "10000", "", "-1", "+2", "2 ", "x"}},
};

// Seeded random values over the bytes the rules care about.
std::vector<std::string> RandomValues(unsigned seed, int count)
{
    // No newline may be added here: a message that quotes its value would then take two lines in
    // the output of CMakeVerdicts and shift every later verdict.
    static constexpr char kBytes[] = "0123456789KMaZ_.$=/?# -~\x01\x7f\xc3";
    // The standard fixes the sequence of mt19937 for a seed, and plain % keeps the values the same
    // with every library, so a failure can be repeated. Lengths run from 0 to 6, so empty values
    // occur too.
    std::mt19937 random(seed);
    std::vector<std::string> values;
    for (int i = 0; i < count; ++i) {
        std::string value(random() % 7, ' ');
        for (char& c : value)
            c = kBytes[random() % (sizeof kBytes - 1)];
        // The index above stops one short of sizeof, which leaves out the closing NUL of the
        // literal.
        values.push_back(value);
    }
    return values;
}

// Quotes a value as a CMake bracket argument, in which CMake expands no variables and reads no
// escapes, so "$", "#" and "\" arrive as they are.
std::string Bracketed(const std::string& value)
{
    std::string equals = "=";
    // Lengthens the bracket until the value cannot close it: "a]=]b" holds "]=]", so it becomes
    // "[==[a]=]b]==]".
    while (value.find("]" + equals + "]") != std::string::npos)
        equals += '=';
    return "[" + equals + "[" + value + "]" + equals + "]";
}

// One value given to one option. CMakeVerdicts reads the first two members; the test compares the
// third with the line that comes back.
struct Case {
    std::string keyword, value, converter;  // converter: its words, with the keyword, or empty
};

// What the CMake module says of each case, a line each.
std::vector<std::string> CMakeVerdicts(const std::vector<Case>& cases)
{
    testfiles::TempFolder folder;
    // The script only appends to `out`, so it relies on the new, empty folder to start from
    // nothing.
    const std::string script = folder / "check.cmake", out = folder / "out";
    {
        // The inner block ends the life of the stream, which flushes and closes the script before
        // cmake reads it.
        std::ofstream s(script, std::ios::binary);
        s << "include(" << Bracketed(ORVANE_SOURCE_DIR "/cmake/OrvaneHeader.cmake") << ")\n"
          << "include(" << Bracketed(ORVANE_SOURCE_DIR "/cmake/OrvaneOptions.cmake") << ")\n";
        // Each case appends exactly one line, an empty one when the value is taken, so line i of
        // the output belongs to case i.
        for (const Case& c : cases) {
            s << "_orvane_value_problem(" << c.keyword << " " << Bracketed(c.value) << " p)\n"
              << "file(APPEND " << Bracketed(out) << " \"${p}\\n\")\n";
        }
    }
    // Errors of cmake go to standard error; joined to the pipe, they can be shown when the run
    // fails.
    const std::string command = "'" CMAKE_COMMAND "' -P '" + script + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string messages;
    char buffer[512];
    // Read to the end before pclose waits, or cmake could block on a full pipe.
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        messages += buffer;
    // EXPECT, because the ASSERT macros return without a value and cannot stand in a function that
    // returns one. The caller's check of the size catches a run that broke off.
    EXPECT_EQ(WEXITSTATUS(::pclose(pipe)), 0) << messages;
    std::ifstream in(out, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Gathers the cases of all options first and hands them over together, so that CMake starts once
// and not once for each of several thousand values.
TEST(OptionRules, TheConverterAndTheCMakeModuleGiveOneVerdictInOneText)
{
    std::vector<Case> cases;
    for (const cli::OptionRow& row : cli::Options()) {
        // An option without a CMake keyword has no second side to compare, and kSamples has no
        // values for the rule `any`.
        if (row.cmakeKeyword == nullptr || row.rule == cli::ValueRuleId::any)
            continue;
        // A new rule used by an option stops the test here until it gets samples; at() below would
        // throw without them.
        ASSERT_TRUE(kSamples.contains(row.rule)) << row.name << ": its rule has no samples here";
        std::vector<std::string> values = kSamples.at(row.rule);
        // Seeded by the option, so two options that share a rule are tried with different values,
        // the same ones in every run.
        const auto random = RandomValues(static_cast<unsigned>(row.id) + 1, 300);
        values.insert(values.end(), random.begin(), random.end());
        for (const std::string& value : values) {
            // The converter's text is built with the CMake keyword in place of its own option
            // name, since the two texts must match to the letter. No problem gives an empty text,
            // like the empty line from CMake.
            const auto problem = cli::RuleOf(row.rule).problem(value);
            cases.push_back({.keyword = row.cmakeKeyword,
                             .value = value,
                             .converter = problem
                                 ? cli::ValueProblemText(cli::Language::english, *problem, row.cmakeKeyword, value)
                                 : ""});
        }
    }
    const std::vector<std::string> cmake = CMakeVerdicts(cases);
    // With a line too few or too many, the pairs below would no longer belong together and the
    // index could run past the end.
    ASSERT_EQ(cmake.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cmake[i], cases[i].converter) << cases[i].keyword << " [" << cases[i].value << "]";
}

// The test above only shows that both sides agree. This one holds the converter to fixed answers
// for values that are also in kSamples, so both sides cannot drift together unnoticed.
TEST(OptionRules, TheEdgesThatOnceDisagreedAreJudgedAlike)
{
    const struct {
        cli::OptionId option;
        const char* value;
        const char* words;  // empty: taken
    } cases[] = {
        {.option = cli::OptionId::align, .value = "00064", .words = ""},
        {.option = cli::OptionId::gzipMinSaving, .value = "0100", .words = ""},
        {.option = cli::OptionId::index, .value = "int", .words = "--index int is a keyword of C or C++"},
    };
    for (const auto& c : cases) {
        const cli::OptionRow& row = cli::OptionOf(c.option);
        const auto problem = cli::RuleOf(row.rule).problem(c.value);
        // Here the text names the option by its long name, as on the command line, hence "--index"
        // in the expected words.
        EXPECT_EQ(problem ? cli::ValueProblemText(cli::Language::english, *problem, cli::LongName(row), c.value) : "",
                  c.words);
    }
}

std::vector<std::string> Words(const std::string& line)
{
    std::istringstream in(line);
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

TEST(OptionRules, TheReadmesCommandLinesKeepTheFuzzTargetsInvariants)
{
    // Copied by hand: the test does not read the README, so a command line changed there must be
    // changed here too.
    const char* lines[] = {
        "-o a.h a.css",
        "-o - a.css",
        "-l",
        "-l project.orvd",
        "project.orvd",
        "-d web.h.d project/setting.orvd",
        "--form asm --source video.s -o video.h intro.mp4",
        "--form c --index web_files --source web.c -o web.h index.html css/site.css",
        "--form c --gzip --index web_files -b web -o /tmp/web.h .",
        "--form c --gzip --gzip-min-saving 20 --brotli --identity --index web_files --url-prefix /ui "
        "--spa-fallback index.html --cache-control **/*.woff2=max-age=86400 -b web -o web.h .",
        "--form c --include-hidden --exclude **/*.map --include img/** --report --budget 512K -o web.h web",
        "--form c --braces --section .rodata --align 4 -o web.h a.css",
        "--form asm --gzip --index web_files --section .rodata --align 64 --source web.s -o web.h web",
        "--check --form c -o web.h web",
        "--help",
        "--version",
    };
    for (const char* line : lines) {
        cli::ArgumentProblem problem;
        const auto parsed = cli::ParseArguments(Words(line), problem);
        // Must be an ASSERT, since *parsed is read next. `problem` supplies the reason for the
        // refusal.
        ASSERT_TRUE(parsed) << line << ": " << cli::ArgumentProblemText(cli::Language::english, problem);
        const char* broken = cli::BrokenInvariant(*parsed);
        // A null result means that every invariant holds. The message is built only on failure,
        // when `broken` points to a text.
        EXPECT_EQ(broken, nullptr) << line << ": " << broken;
    }
}

}  // namespace
