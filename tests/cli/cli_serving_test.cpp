// orvane-convert's serving header: the table checked by programs compiled
// against it as C89, C99 and C++, every stored variant decoded back to its
// file, the report and the budget.

#include "converter_run.h"
#include "core/header/index_table.h"
#include "site_bytes.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

using clitest::Noise;
using clitest::RunWords;
using clitest::Text;
using testfiles::ReadFile;
using testfiles::TempFolder;

// Builds one small site in a temporary folder for each test and runs the converter over it with
// the serving options. The header lands in out/web.h, where CompileAndRun builds a program against
// it and runs it, so the table is judged by code that uses it as well as by its text. Other tests
// read the report, the error output and the exit status: 0 for success, 1 for a problem with the
// files, 2 for wrong options. The counts they expect are those of the files SetUp writes.
class Serving : public ::testing::Test {
protected:
    // Eight files, of which seven are served: .git is left out by default, while .well-known is
    // kept despite its dot. A file added here changes the counts of 7 expected below.
    void SetUp() override
    {
        // mkdir makes one level, so "web" has to come before the folders inside it.
        for (const char* folder : {"web", "web/css", "web/img", "web/docs", "web/.well-known", "web/.git", "out"})
            ASSERT_EQ(::mkdir((root / folder).c_str(), 0777), 0) << folder;
        root.Write("web/index.html", Text(300, "設定"));
        root.Write("web/docs/index.html", Text(40, "設定"));
        root.Write("web/css/site.css", "body { color: #333; }\n");
        root.Write("web/app.3f9a1c.js", Text(80, "設定"));
        // Noise does not shrink, so this file stays an identity variant with --gzip on, and the
        // report gives it 3,000 bytes on both sides.
        root.Write("web/img/logo.png", Noise(3000));
        root.Write("web/a b.txt", "t\n");
        root.Write("web/.well-known/security.txt", "Contact: mailto:a@b.c\n");
        root.Write("web/.git/HEAD", "ref\n");
    }

    // Compiles `program` (in tests/cli/serving) against out/web.h and runs it.
    int CompileAndRun(const std::string& compiler, const std::string& program, const std::string& extra = {})
    {
        // The && chain keeps a failed compile from running the prog of an earlier call. -Werror
        // turns a warning about the header into a failure. "-x none" ends the "-x c++" that some
        // callers put in `compiler`, and the libraries follow the source because the linker
        // searches them in order.
        const std::string command = "cd " + root.path() + " && " + compiler + " -Wall -Wextra -pedantic -Werror -Iout "
            + "-DEXPECTED_FORMAT_VERSION=" + std::to_string(core::kIndexFormatVersion) + " " + extra
            + " " SERVING_TEST_DIR "/" + program + " -x none -o prog -ldeflate -lbrotlidec" + " -lxxhash && ./prog";
        // This is a wait status, not an exit code: an exit with 1 comes back as 256. Compare it
        // with 0 and nothing else.
        return std::system(command.c_str());
    }

    TempFolder root;
};

TEST_F(Serving, TheTableFindsChoosesAndMatchesAsAServerNeedsInEveryLanguage)
{
    // With "-b web" the other paths start from web, so ../out/web.h is the out folder beside it,
    // and "." makes the site's root the URL root: /index.html, not /web/index.html.
    const clitest::Result run = RunWords(root.path(),
                                         "--form c --braces --gzip --identity --index files --url-prefix /ui/ "
                                         "--spa-fallback /index.html --cache-control img/*=max-age=60 "
                                         "-b web -o ../out/web.h .");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // C89 has no inline and limits a literal to 509 bytes: --braces.
    for (const char* compiler :
         {"gcc -std=c89", "gcc -std=c99", "clang -std=c89", "g++ -x c++ -std=c++98", "clang++ -x c++ -std=c++20"})
        EXPECT_EQ(CompileAndRun(compiler, "check_table.c"), 0) << compiler;

    // Random requests against a model of the rules, under the sanitizers.
    EXPECT_EQ(CompileAndRun("g++ -x c++ -std=c++20 -O1 -fsanitize=address,undefined -fno-sanitize-recover=all "
                            "-I" SERVING_TEST_DIR "/../../support",
                            "request_property.cpp"),
              0);

    // The table defined once in a C source: the header declares the same.
    const clitest::Result split = RunWords(root.path(),
                                           "--form c --braces --gzip --identity --index files --url-prefix /ui/ "
                                           "--spa-fallback /index.html --cache-control img/*=max-age=60 "
                                           "--source ../out/web.c -b web -o ../out/web.h .");
    ASSERT_EQ(split.exitCode, 0) << split.err;
    // The second run has replaced out/web.h by one that declares the table, so out/web.c must be
    // linked in through `extra`; the same check_table.c then has to pass unchanged.
    EXPECT_EQ(CompileAndRun("gcc -std=c99", "check_table.c", "out/web.c"), 0);
}

TEST_F(Serving, EveryVariantDecodesToItsFileWithItsLengthAndETag)
{
    // Without --identity a file with a compressed variant loses its plain one: 4 identity and 3
    // gzip make up the 7 files. With --identity the 7 plain ones stay beside 3 gzip and 3 br. A
    // minimum saving of 100 percent rules out every compressed variant, which leaves 7 plain.
    const std::pair<const char*, const char*> cases[] = {
        {"--index files", "identity 7 gzip 0 br 0"},
        {"--gzip --index files", "identity 4 gzip 3 br 0"},
        {"--gzip --brotli --identity --index files", "identity 7 gzip 3 br 3"},
        {"--gzip --gzip-min-saving 100 --brotli --index files", "identity 7 gzip 0 br 0"},
    };
    for (const auto& [options, counts] : cases) {
        const clitest::Result run
            = RunWords(root.path(), std::string("--form c ") + options + " -b web -o ../out/web.h .");
        ASSERT_EQ(run.exitCode, 0) << options << run.err;
        TempFolder capture;
        // No --braces here, so the data are string literals that may pass C99's 4,095 bytes;
        // -pedantic would warn of that and -Werror would fail it. The single quotes are for the
        // shell and leave WEB as the C string "web", a path from the folder the program runs in.
        EXPECT_EQ(CompileAndRun("cc -std=c99", "round_trip.c", "-DWEB='\"web\"' -Wno-overlength-strings"), 0)
            << options;
        const std::string printed = ReadFile(root / "out/web.h");
        EXPECT_NE(printed.find("\"/.well-known/security.txt\""), std::string::npos) << options;
        EXPECT_EQ(printed.find("/.git/"), std::string::npos) << options;
        // The counts the program printed last.
        EXPECT_EQ(std::system(("cd " + root.path() + " && ./prog >" + capture / "counts").c_str()), 0);
        EXPECT_NE(ReadFile(capture / "counts").find(counts), std::string::npos)
            << options << ReadFile(capture / "counts");
    }
    // The same bytes on every run: ETags hold no time and no path.
    const std::string first = ReadFile(root / "out/web.h");
    TempFolder other;
    ASSERT_EQ(::mkdir((other / "out").c_str(), 0777), 0);
    // cp without -p gives the copies new times, and they lie in another folder, so a time or a
    // path that reached the header would make the two differ.
    ASSERT_EQ(std::system(("cp -r " + root / "web" + " " + other.path()).c_str()), 0);
    // These must be the options of the last case above, since `first` is the header that case left
    // behind.
    ASSERT_EQ(
        RunWords(other.path(), "--form c --gzip --gzip-min-saving 100 --brotli --index files -b web -o ../out/web.h .")
            .exitCode,
        0);
    EXPECT_EQ(ReadFile(other / "out/web.h"), first);
}

TEST_F(Serving, FiltersPickTheFilesOfAFolder)
{
    // Quoted against the shell that runs the converter.
    const clitest::Result run = RunWords(root.path(),
                                         "--form c --index files --include **/*.html --include img/* "
                                         "--exclude docs/** --include-hidden -b web -o ../out/web.h .");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string header = ReadFile(root / "out/web.h");
    for (const char* in : {"\"/index.html\"", "\"/img/logo.png\""})
        EXPECT_NE(header.find(in), std::string::npos) << in;
    for (const char* out : {"\"/docs/index.html\"", "\"/css/site.css\"", "security.txt", "HEAD"})
        EXPECT_EQ(header.find(out), std::string::npos) << out;
}

TEST_F(Serving, TheReportListsEveryVariantAndTheBudgetFailsNamingTheLargest)
{
    clitest::Result run = RunWords(root.path(),
                                   "--form c --gzip --brotli --identity --index files --report --budget 1M "
                                   "-b web -o ../out/web.h .");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string& report = run.out;
    // rfind with position 0 finds a match at the start alone, so this asks that the report begin
    // with its heading.
    EXPECT_EQ(report.rfind("path ", 0), 0u) << report;
    for (const char* line : {"/index.html ", "gzip", "br", "identity", "/img/logo.png ", "3,000        3,000  identity",
                             "total (7 files) "})
        EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;

    const std::string before = ReadFile(root / "out/web.h");
    // 70,000 bytes exceed 64K, which is 65,536. For the budget of 70000 this file alone would just
    // fit; the other files push the sum over it, so the case shows that the total is weighed.
    root.Write("web/big.bin", Noise(70000));
    for (const char* budget : {"64K", "70000"}) {
        run = RunWords(root.path(),
                       std::string("--form c --gzip --index files --budget ") + budget + " -b web -o ../out/web.h .");
        EXPECT_EQ(run.exitCode, 1) << budget;
        EXPECT_NE(run.err.find("over the budget of"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("the largest: /big.bin (70,000), /img/logo.png (3,000)"), std::string::npos) << run.err;
        // Nothing is written over a budget.
        EXPECT_EQ(ReadFile(root / "out/web.h"), before);
    }
    // The same files and options pass under a larger budget, so the failures above came from the
    // budget.
    EXPECT_EQ(RunWords(root.path(), "--form c --gzip --index files --budget 1M -b web -o ../out/web.h .").exitCode, 0);
}

TEST_F(Serving, WrongServingOptionsAreRefused)
{
    // The number is the exit status. Status 1 needs a look at the files: a fallback that is not
    // among them, or a name such as index.html_br that spells the br variant of index.html. The
    // --index rows near the end take one name twice, free in the first run and used by the table
    // in the second.
    const std::pair<const char*, int> cases[] = {
        {"--form c --brotli -o out/x.h web", 2},  // needs --gzip
        {"--form c --identity --index t -o out/x.h web", 2},
        {"--form c --gzip --url-prefix /ui -o out/x.h web", 2},  // needs --index
        {"--form c --spa-fallback index.html -o out/x.h web", 2},
        {"--form c --cache-control *=x -o out/x.h web", 2},
        {"--form c --index t --url-prefix ui -o out/x.h web", 2},
        {"--form c --index t --url-prefix /u?i -o out/x.h web", 2},
        {"--form c --index t --spa-fallback / -o out/x.h web", 2},
        {"--form c --index t --cache-control =x -o out/x.h web", 2},
        {"--form c --index t --cache-control x= -o out/x.h web", 2},
        {"--form c --index t --cache-control x -o out/x.h web", 2},
        {"--report -o out/x.h web", 2},  // needs --form c
        {"--form c --report -o - web", 2},
        {"--form c --budget 1G -o out/x.h web", 2},
        {"--form c --budget K -o out/x.h web", 2},
        {"--form c --budget -1 -o out/x.h web", 2},
        {"--form c --index t --spa-fallback app.html -o out/x.h web", 1},  // not among the files
        {"--form c --gzip --brotli --index t -o out/x.h web web/index.html_br", 1},
        {"--form c --gzip --identity -b web -o x.h index.html index.html_identity", 1},
        {"--form c --index out_x_web_docs_index_html_br -o out/x.h web", 0},  // no brotli variants
        {"--form c --gzip --brotli --index out_x_web_docs_index_html_br -o out/x.h web", 2},
        {"--form c --index out_x_web_index -o out/x.h web/index.html", 0},
        {"--form c --index out_x_web_index -o out/x.h web/index.find", 2},  // out_x_web_index_find
    };
    root.Write("web/index.html_br", "x");
    root.Write("web/index.html_identity", "x");
    root.Write("web/index.find", "x");
    for (const auto& [args, code] : cases) {
        const clitest::Result run = RunWords(root.path(), args);
        EXPECT_EQ(run.exitCode, code) << args << "\n" << run.err;
        // --check plans the same names and refuses the same headers.
        EXPECT_EQ(RunWords(root.path(), std::string("--check ") + args).exitCode, code) << "--check " << args;
        // The row's own run and its --check have both finished here, so neither may have left a
        // header.
        if (code != 0) {
            EXPECT_FALSE(testfiles::Exists(root / "out/x.h")) << args;
        }
        // A row with status 0 leaves a header that the next refused row would be blamed for. Where
        // there is none, remove fails and that is ignored.
        std::remove((root / "out/x.h").c_str());
    }
}

TEST_F(Serving, ARefusedUrlPrefixSaysWhy)
{
    const std::pair<const char*, const char*> cases[] = {
        {"ui", "it does not start with '/'"},
        {"/u?i", "it holds '?' or '#', where a URL's query or fragment begins"},
        {"/u#i", "it holds '?' or '#', where a URL's query or fragment begins"},
        {"/\xC3\xA9", "it holds a byte other than printable ASCII"},
    };
    for (const auto& [prefix, why] : cases) {
        const std::string given = prefix;
        // The arguments go as a list, so each prefix is one argument as it stands, with its '?',
        // '#' or bytes above 127.
        const clitest::Result run = clitest::RunConverter(
            {"--form", "c", "--index", "t", "--url-prefix", given, "-o", "out/x.h", "web"}, root.path());
        EXPECT_EQ(run.exitCode, 2);
        // The first line alone is compared; the hint to try --help follows a usage error.
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')),
                  "orvane-convert: --url-prefix " + given + " is not a URL path such as /ui: " + why);
    }
}

}  // namespace
