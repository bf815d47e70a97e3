// What orvane-convert accepts compiles, and --check says what the run does:
// one case for each way a header was once accepted and broken, or refused
// where it should have been written.

#include "converter_run.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using clitest::Result;
using clitest::RunConverter;
using testfiles::ReadFile;
using testfiles::TempFolder;
using testfiles::WriteFile;

// The header's folder on the include path, compiled with each compiler as
// the language it names, every warning an error. Gives the failed commands'
// output, empty when all compiled.
std::string CompileErrors(const std::string& header, const std::vector<std::string>& compilers)
{
    // The test unit, its object and the log go to a folder of their own, so compiling adds nothing
    // to the folder under test.
    TempFolder work;
    // The function makes sure the unit is not empty, which ISO C forbids and -pedantic reports.
    // The header's path stands between double quotes, so it must not contain one itself.
    WriteFile(work / "use.c",
              "#include \"" + header + "\"\nint orvane_use(void);\nint orvane_use(void) { return 0; }\n");
    std::string errors;
    for (const std::string& compiler : compilers) {
        // The / of TempFolder binds tighter than +, so the log's path is complete before it is
        // joined to the command. Long string literals are allowed because embedded data easily
        // exceeds the lengths that the standards guarantee.
        const std::string command = "cd '" + work.path() + "' && " + compiler
            + " -Wall -Wextra -pedantic -Werror -Wno-overlength-strings -c use.c -o use.o >" + work / "log" + " 2>&1";
        // Each compiler overwrites the log, so it is read before the next one starts.
        if (std::system(command.c_str()) != 0)
            errors += compiler + ":\n" + ReadFile(work / "log");
    }
    return errors;
}

// -x sets the language, because the unit is named use.c for the C++ compilers too.
// -Wzero-as-null-pointer-constant makes a plain 0 used as a pointer an error in C++, so the header
// has to spell its null pointers in a way that suits each language.
const std::vector<std::string> kEveryStandard = {
    "gcc -x c -std=c89",
    "gcc -x c -std=c99",
    "clang -x c -std=c11",
    "gcc -x c -std=c2x",
    "g++ -x c++ -std=c++98 -Wzero-as-null-pointer-constant",
    "g++ -x c++ -std=c++11 -Wzero-as-null-pointer-constant",
    "clang++ -x c++ -std=c++20 -Wzero-as-null-pointer-constant",
};

// Cases name just the members they need, in the order declared here, as designated initializers
// demand; the others keep their defaults. An exitCode of 0 together with an err has a meaning of
// its own: the run succeeds silently, while --check prints err and returns 1. contains is looked
// at only when header is set.
struct Case {
    const char* seen = "";                // what went wrong
    std::vector<std::string> files{};     // created with a byte or two; a name ending in '/' is a folder
    std::vector<std::string> empty{};     // created empty
    std::vector<std::string> args{};      // "@" stands for the case's folder
    int exitCode = 0;                     // of the run and of --check alike
    std::string err{};                    // what both print, when they fail; "@" as above
    std::string header{};                 // the header they write, when they succeed
    std::vector<std::string> contains{};  // in that header
};

// Replaces each "@" and goes on searching behind the inserted text, so an "@" in the folder's own
// path is not replaced again. With dir "/tmp/x", "@/www" becomes "/tmp/x/www" and the search
// resumes at index 6.
std::vector<std::string> Expanded(const std::vector<std::string>& args, const std::string& dir)
{
    std::vector<std::string> out;
    for (std::string arg : args) {
        for (std::size_t at = arg.find('@'); at != std::string::npos; at = arg.find('@', at + dir.size()))
            arg.replace(at, 1, dir);
        out.push_back(arg);
    }
    return out;
}

// Runs each case with --check and then twice for real in the same folder, and compiles the header
// where one is named. A new case needs only a new entry in the table.
TEST(CliPlan, WhatIsAcceptedCompilesAndCheckAgreesWithTheRun)
{
    const Case cases[] = {
        {.seen = "--index int: a keyword",
         .files = {"a.css"},
         .args = {"--form", "c", "--index", "int", "-o", "web.h", "a.css"},
         .exitCode = 2,
         .err = "orvane-convert: --index int is a keyword of C or C++\n"},
        {.seen = "--index class: a C++ keyword",
         .files = {"a.css"},
         .args = {"--form", "c", "--index", "class", "-o", "web.h", "a.css"},
         .exitCode = 2,
         .err = "orvane-convert: --index class is a keyword of C or C++\n"},
        {.seen = "--index WEB_H: the include guard",
         .files = {"a.css"},
         .args = {"--form", "c", "--index", "WEB_H", "-o", "web.h", "a.css"},
         .exitCode = 2,
         .err = "orvane-convert: --index WEB_H is also the include guard\n"},
        {.seen = "--index ORVANE_NULL: a macro of the table's header",
         .files = {"a.css"},
         .args = {"--form", "c", "--index", "ORVANE_NULL", "-o", "web.h", "a.css"},
         .exitCode = 2,
         .err = "orvane-convert: --index ORVANE_NULL is also one of the header's own names (its macros and "
                "namespaces)\n"},
        {.seen = "a header whose include guard is a macro of the table's header",
         .files = {"a.css"},
         .args = {"--form", "c", "--index", "files", "-o", "ORVANE_NULL", "a.css"},
         .exitCode = 2,
         .err = "orvane-convert: the include guard ORVANE_NULL is also one of the header's own names (its macros and "
                "namespaces)\n"},
        {.seen = "a source named like a macro of the table's header",
         .files = {"INLINE"},
         .args = {"--form", "c", "--index", "files", "-o", "ORVANE.h", "INLINE"},
         .exitCode = 1,
         .err
         = "orvane-convert: INLINE: identifier ORVANE_INLINE is also one of the header's own names (its macros and "
           "namespaces)\n"},
        {.seen = "--index lLENGTH: a table named like the struct's placeholder",
         .files = {"a.css"},
         .args = {"--form", "c", "--index", "lLENGTH", "-o", "web.h", "a.css"},
         .exitCode = 0,
         .header = "web.h",
         .contains = {"struct lLENGTH_entry {", "static const struct lLENGTH_entry lLENGTH[] = {"}},
        {.seen = "--index web_a_css: --check said 0, the run 1",
         .files = {"a.css"},
         .args = {"--form", "c", "--index", "web_a_css", "-o", "web.h", "a.css"},
         .exitCode = 2,
         .err = "orvane-convert: --index web_a_css is also that of a.css\n"},
        {.seen = "--index files_: files__entry is reserved",
         .files = {"a.css"},
         .args = {"--form", "c", "--index", "files_", "-o", "web.h", "a.css"},
         .exitCode = 2,
         .err = "orvane-convert: --index files_: files__entry is reserved in C and C++ (a leading '_', or '__')\n"},
        {.seen = "x.js and x.js_len: an array and a length of one name",
         .files = {"x.js", "x.js_len"},
         .args = {"--form", "c", "-o", "web.h", "x.js", "x.js_len"},
         .exitCode = 1,
         .err = "orvane-convert: x.js_len: identifier web_x_js_len is also that of x.js\n"},
        {.seen = "a source named like the include guard",
         .files = {"H"},
         .args = {"--form", "c", "-o", "WEB.h", "H"},
         .exitCode = 1,
         .err = "orvane-convert: H: identifier WEB_H is also the include guard\n"},
        {.seen = "--index std: the namespace of the C++ accessors and the C++ library",
         .files = {"a.css"},
         .args = {"--form", "c", "--index", "std", "-o", "web.h", "a.css"},
         .exitCode = 2,
         .err = "orvane-convert: --index std is a name of the C or C++ library, POSIX, newlib or avr-libc, which a "
                "program including the header may also include\n"},
        {.seen = "an array that is the placement hook, which the header defines empty",
         .files = {"DATA_ATTR"},
         .args = {"--form", "c", "-o", "ORVANE.h", "DATA_ATTR"},
         .exitCode = 1,
         .err = "orvane-convert: DATA_ATTR: identifier ORVANE_DATA_ATTR is also one of the header's own names (its "
                "macros and namespaces)\n"},
        {.seen = "a header whose guard is the accessors' macro",
         .files = {"a.css"},
         .args = {"--form", "c", "--source", "web.c", "-o", "orvane_accessors", "a.css"},
         .exitCode = 2,
         .err = "orvane-convert: the include guard ORVANE_ACCESSORS is also one of the header's own names (its "
                "macros and namespaces)\n"},
        {.seen = "an array that is a keyword",
         .files = {"assert"},
         .args = {"--form", "c", "-o", "static.h", "assert"},
         .exitCode = 1,
         .err = "orvane-convert: assert: identifier static_assert is a keyword of C or C++\n"},
        {.seen = "-o size.h with a file t declared size_t",
         .files = {"t"},
         .args = {"--form", "c", "-o", "size.h", "t"},
         .exitCode = 1,
         .err = "orvane-convert: t: identifier size_t is a name of the C or C++ library, POSIX, newlib or avr-libc, which a program including the header may also include\n"},
        {.seen = "-o eof made the guard EOF, skipped after <stdio.h>",
         .files = {"a.css"},
         .args = {"--form", "c", "-o", "eof", "a.css"},
         .exitCode = 2,
         .err = "orvane-convert: eof: include guard EOF is a name of the C or C++ library, POSIX, newlib or avr-libc, which a program including the header may also include\n"},
        {.seen = "--index time clashed with <time.h>",
         .files = {"a.css"},
         .args = {"--form", "c", "--index", "time", "-o", "web.h", "a.css"},
         .exitCode = 2,
         .err = "orvane-convert: --index time is a name of the C or C++ library, POSIX, newlib or avr-libc, which a program including the header may also include\n"},
        {.seen = "--source with yield under -o sched.h defined sched_yield",
         .files = {"yield"},
         .args = {"--form", "c", "--source", "sched.c", "-o", "sched.h", "yield"},
         .exitCode = 1,
         .err = "orvane-convert: yield: identifier sched_yield is a name of the C or C++ library, POSIX, newlib or avr-libc, which a program including the header may also include\n"},
        {.seen = "an assembler symbol of the C library",
         .files = {"self"},
         .args = {"--form", "asm", "--source", "data.s", "-o", "pthread.h", "self"},
         .exitCode = 1,
         .err = "orvane-convert: self: identifier pthread_self is a name of the C or C++ library, POSIX, newlib or avr-libc, which a program including the header may also include\n"},
        {.seen = "a data source cannot #include a header named with a quote",
         .files = {"a.css"},
         .args = {"--form", "c", "--source", "web.c", "-o", "a\"b.h", "a.css"},
         .exitCode = 2,
         .err = "orvane-convert: a\"b.h: the data source cannot #include a header whose name holds '\"'\n"},
        {.seen = "a data source cannot #include a header named with a trigraph",
         .files = {"a.css"},
         .args = {"--form", "c", "--source", "web.c", "-o", "a?\?=b.h", "a.css"},
         .exitCode = 2,
         .err = "orvane-convert: a?\?=b.h: the data source cannot #include a header whose name holds '?\?' (the "
                "start of a trigraph)\n"},
        {.seen = "a reserved name in the exact form is written, and --check reports it",
         .files = {"a.css"},
         .args = {"-o", "_X.h", "a.css"},
         .exitCode = 0,
         .err = "orvane-convert: a.css: identifier _X_a_css is reserved in C and C++ (a leading '_', or '__')\n"},
        {.seen = "-o gen/site.h without gen/: --check said 0, the run 1",
         .files = {"a.css"},
         .args = {"--form", "c", "-o", "gen/site.h", "a.css"},
         .exitCode = 0,
         .header = "gen/site.h",
         .contains = {"site_a_css_len"}},
        {.seen = "a header under a file",
         .files = {"a.css"},
         .args = {"--form", "c", "-o", "a.css/site.h", "a.css"},
         .exitCode = 1,
         .err = "orvane-convert: a.css/site.h: cannot be written: a.css is in the way, and is no folder\n"},
        {.seen = "the --index header: static inline in C89, return 0 as a pointer in C++",
         .files = {"a.css", "i", "path"},
         .args = {"--form", "c", "--index", "i", "-o", "web.h", "a.css", "i", "path"},
         .exitCode = 0,
         .header = "web.h",
         .contains = {"struct i_entry", "i_find(const char *i_path)"}},
        {.seen = "an empty --index table",
         .files = {"empty/"},
         .args = {"--form", "c", "--index", "files", "-o", "web.h", "empty"},
         .exitCode = 0,
         .header = "web.h",
         .contains = {"files_count = 0;"}},
        {.seen = "LICENSE and CNAME both web_hj_html; UTF-8 names of one length both web___________html",
         .files
         = {"www/", "www/LICENSE", "www/CNAME", "www/docs/", "www/docs/LICENSE", "www/日本語.html", "www/中文字.html"},
         .args = {"--form", "c", "--index", "files", "-b", "www", "-o", "../web.h", "."},
         .exitCode = 0,
         .header = "web.h",
         .contains = {"hj_LICENSE[", "hj_CNAME[", "hj_docs_LICENSE[", "hj_xE697A5E69CACE8AA9E_html[",
                      "hj_xE4B8ADE69687E5AD97_html["}},
        {.seen = "an absolute source with --base got the base in front",
         .files = {"www/", "www/a.css"},
         .args = {"--form", "c", "--index", "files", "--base", "@/www", "-o", "out.h", "@/www"},
         .exitCode = 0,
         .header = "www/out.h",
         .contains = {"{\"/a.css\", out_a_css, "}},
        {.seen = "an absolute source outside --base",
         .files = {"www/", "other.css"},
         .args = {"--form", "c", "--base", "@/www", "-o", "out.h", "@/other.css"},
         .exitCode = 1,
         .err = "orvane-convert: @/other.css: lies outside the --base folder\n"},
        {.seen = "a header inside the folder it converts was its own source on the second run",
         .files = {"y/", "y/a.css", "y/y.h", "y/y.d"},
         .args = {"--form", "c", "-d", "y/y.d", "-b", "y", "-o", "y.h", "."},
         .exitCode = 0,
         .header = "y/y.h",
         .contains = {"y_a_css_len"}},
        {.seen = "back\\slash.js in a folder was not found",
         .files = {"web2/", "web2/back\\slash.js", "web2/a.css"},
         .args = {"--form", "c", "-o", "web.h", "web2"},
         .exitCode = 1,
         .err = "orvane-convert: web2/back\\slash.js: a name holding '\\' cannot be stored: '\\' separates the folders "
                "of stored paths\n"},
        {.seen = "the root folder walked the whole disk",
         .args = {"--form", "c", "-o", "web.h", "/"},
         .exitCode = 1,
         .err = "orvane-convert: /: the root of a file system is no web folder: it would take every file of the disk\n"},
        {.seen = "the root folder, spelled through a step up",
         .files = {"www/"},
         .args = {"--form", "c", "-o", "web.h", "@/www/../../../../../../../../../../../../../../../../.."},
         .exitCode = 1,
         .err = "orvane-convert: @/www/../../../../../../../../../../../../../../../../..: the root of a file system"},
        {.seen = ".avif, .pdf and .php were application/octet-stream",
         .files = {"i.avif", "m.pdf", "p.php"},
         .args = {"--form", "c", "--index", "files", "-o", "web.h", "i.avif", "m.pdf", "p.php"},
         .exitCode = 0,
         .header = "web.h",
         .contains = {"\"image/avif\"", "\"application/pdf\"", "\"text/html; charset=utf-8\""}},
        {.seen = "an empty source in the exact form: [ 0] = {}",
         .empty = {"e.css"},
         .args = {"-o", "web.h", "e.css"},
         .exitCode = 0,
         .err = "orvane-convert: e.css: is empty: web_e_css[ 0] = {} is an empty array, which C and C++ reject when "
                "pedantic: use --form c\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seen);
        // A new folder for each case, so that no header or source of an earlier case can influence
        // it.
        TempFolder dir;
        for (const std::string& file : c.files) {
            // mkdir creates a single level, so a case has to list a folder before the files and
            // folders inside it.
            if (file.back() == '/')
                ASSERT_EQ(::mkdir((dir / file).c_str(), 0777), 0);
            else
                WriteFile(dir / file, "<b>");
        }
        for (const std::string& file : c.empty)
            WriteFile(dir / file, "");
        const std::vector<std::string> args = Expanded(c.args, dir.path());
        std::vector<std::string> checkArgs = args;
        // Put in front, where it is read as an option whatever words the case has.
        checkArgs.insert(checkArgs.begin(), "--check");
        // The messages repeat paths as they were given, so the expected text needs the same
        // replacement of "@" as the arguments.
        const std::string err = Expanded({c.err}, dir.path()).front();

        // --check comes before the runs, so it judges the folder as the case describes it, for
        // example with gen/ still absent. Had a run come first, it would see the written header
        // and any folder made for it.
        const Result check = RunConverter(checkArgs, dir.path());
        // Gives three outcomes: 0 for a clean success, 1 where the run succeeds but the case names
        // a message for --check, and otherwise the same code as the run.
        EXPECT_EQ(check.exitCode, c.exitCode == 0 && !c.err.empty() ? 1 : c.exitCode);
        // Only as many characters are compared as the case gives, so a case may stop in the middle
        // of a message, as the one that climbs to the root with many steps up does.
        EXPECT_EQ(check.err.substr(0, err.size()), err);
        // The second run meets the first one's output. It has to overwrite the header and, where
        // that lies inside the converted folder, as y/y.h does, must not take it for a source.
        for (int i = 0; i < 2; ++i) {
            const Result run = RunConverter(args, dir.path());
            EXPECT_EQ(run.exitCode, c.exitCode);
            // A successful run has to be silent even where --check had something to say about the
            // same arguments.
            if (c.exitCode != 0)
                EXPECT_EQ(run.err.substr(0, err.size()), err);
            else
                EXPECT_EQ(run.err, "");
        }
        // Cases that are refused, and those of the exact form, name no header and have nothing to
        // compile.
        if (c.header.empty())
            continue;
        const std::string header = ReadFile(dir / c.header);
        // The whole header is printed on failure, since a missing piece of text says little about
        // what was written in its place.
        for (const std::string& text : c.contains)
            EXPECT_NE(header.find(text), std::string::npos) << text << " in\n" << header;
        // Compiled after the second run, so it is the overwritten header that has to pass with
        // each compiler.
        EXPECT_EQ(CompileErrors(dir / c.header, kEveryStandard), "");
    }
}

// The data source of --source is a C unit of its own: it includes its header
// by any file name the plan accepts, and is no empty unit when every file
// was excluded.
TEST(CliPlan, TheDataSourceCompilesForEveryAcceptedHeaderName)
{
    // The names hold characters that mean something to a shell or in an #include: an apostrophe, a
    // question mark, a tab, blanks and letters beyond ASCII. The last three cases turn to the
    // contents instead, first without any file and then with a table of compressed variants.
    const struct {
        const char* header;
        std::vector<std::string> more{};  // options
        bool empty = false;               // the only source is an empty folder
    } cases[] = {
        {.header = "web.h"},
        {.header = "it's a b.h"},
        {.header = "a?b.h"},
        {.header = "tab\tand space.h"},
        {.header = "日本.h"},
        {.header = "web.h", .empty = true},
        {.header = "web.h", .more = {"--index", "files"}, .empty = true},
        {.header = "web.h", .more = {"--index", "files", "--gzip"}},
    };
    // The data source is compiled as C and as C++, because a project may build the generated file
    // with either. Each command names the language with -x, as data.c would otherwise be judged by
    // its ending.
    const std::vector<std::string> compilers = {"gcc -x c -std=c99", "clang -x c -std=c11", "gcc -x c -std=c2x",
                                                "g++ -x c++ -std=c++11 -Wzero-as-null-pointer-constant"};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.header) + (c.empty ? ", empty" : ""));
        TempFolder dir;
        // The folder exists in the empty cases too, so that the converter finds its source and
        // merely has no file to take from it.
        ASSERT_EQ(::mkdir((dir / "in").c_str(), 0777), 0);
        if (!c.empty)
            WriteFile(dir / "in/a.css", "<b>");
        std::vector<std::string> args = {"--form", "c", "--source", "data.c"};
        args.insert(args.end(), c.more.begin(), c.more.end());
        // "--" ends the options, so "in" can only be a source. The header's name is one element of
        // the vector and needs no quoting for its blanks or apostrophe.
        args.insert(args.end(), {"-o", c.header, "--", "in"});
        const Result run = RunConverter(args, dir.path());
        // Fatal, because without data.c each compiler would only report a missing file and hide
        // the converter's own message.
        ASSERT_EQ(run.exitCode, 0) << run.err;
        std::string errors;
        for (const std::string& compiler : compilers) {
            // The command never mentions the header. data.c has to find it through its own
            // #include, which is what the unusual names put to the test.
            const std::string command = "cd '" + dir.path() + "' && " + compiler
                + " -Wall -Wextra -pedantic -Werror -Wno-overlength-strings -c data.c -o data.o >log 2>&1";
            // The log is shared by the compilers and overwritten each time, so its text is
            // collected at once.
            if (std::system(command.c_str()) != 0)
                errors += compiler + ":\n" + ReadFile(dir / "log");
        }
        EXPECT_EQ(errors, "");
    }
}

// The plan's problems speak the locale's language like every other message.
TEST(CliPlan, ProblemsFollowTheLocale)
{
    TempFolder dir;
    // Both files are needed for the first row, where the length of x.js and the array of x.js_len
    // get one name; the second row uses x.js alone.
    WriteFile(dir / "x.js", "x");
    WriteFile(dir / "x.js_len", "y");
    // Each row is one problem with its text in both languages. One is found among the sources and
    // one in the options, so both ways of reporting are covered.
    const struct {
        std::vector<std::string> args;
        const char* english;
        const char* japanese;
    } table[] = {
        {{"--form", "c", "-o", "web.h", "x.js", "x.js_len"},
         "x.js_len: identifier web_x_js_len is also that of x.js",
         "x.js_len: 識別子 web_x_js_len は x.js の識別子でもあります"},
        {{"--form", "c", "--index", "int", "-o", "web.h", "x.js"},
         "--index int is a keyword of C or C++",
         "--index int は C または C++ のキーワードです"},
    };
    for (const auto& row : table) {
        // Pairs each locale with its message, so a single body checks both languages with the same
        // arguments.
        for (const auto& [locale, message] :
             {std::pair{clitest::kEnglish, row.english}, std::pair{clitest::kJapanese, row.japanese}}) {
            SCOPED_TRACE(message);
            // The locale goes into the run's environment, which is the last argument;
            // RLIM_INFINITY fills the one before it and stands for no limit.
            const Result r = RunConverter(row.args, dir.path(), RLIM_INFINITY, {locale});
            // Only the first line is compared, so more lines may follow it. Without a newline,
            // find gives npos and substr takes the whole text.
            EXPECT_EQ(r.err.substr(0, r.err.find('\n')), std::string("orvane-convert: ") + message);
        }
    }
}

// A source of 4 GiB and 7 bytes (sparse, so it costs no disk): the length
// takes a type that holds it, so nothing is refused and nothing is silently
// cut. The declarations themselves are a core test; converting 4 GiB is not.
TEST(CliPlan, ASourceOfFourGibibytesIsNoProblem)
{
    TempFolder dir;
    const std::string big = dir / "big.bin";
    WriteFile(big, "");
    // The size is 4294967303 bytes; cut to 32 bits it would read as 7. off_t{1} makes the shift
    // happen in a type that can hold it, as shifting an int by 32 is undefined.
    ASSERT_EQ(::truncate(big.c_str(), (off_t{1} << 32) + 7), 0);
    // --check judges the file without writing a header, so the test does not convert the 4 GiB.
    const Result check
        = RunConverter({"--check", "--form", "c", "--index", "files", "-o", "web.h", "big.bin"}, dir.path());
    EXPECT_EQ(check.exitCode, 0);
    EXPECT_EQ(check.err, "");
}

}  // namespace
