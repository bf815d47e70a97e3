// orvane-convert, run as the real binary in temporary folders.

#include "converter_run.h"
#include "settings_bytes.h"
#include "c_form_text.h"
#include "test_files.h"
#include "windows_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using testfiles::FolderEntries;
using testfiles::ReadFile;
using testfiles::SettingsBytes;
using testfiles::TempFolder;
using testfiles::WriteFile;

using clitest::ConverterForEveryone;
using clitest::kEnglish;
using clitest::kJapanese;
using clitest::Result;
using clitest::RunConverter;

// Runs the converter in a new temporary folder per test and compares the exit status, both
// outputs, the header's bytes and often the folder's whole listing, which shows a stray temporary
// file too. RunConverter takes the arguments, the working folder and, where needed, a file size
// limit, environment settings and another path to the binary. Status 1 stands for a failure with
// files and 2 for a usage error, which adds a hint line. Many tests walk a table of rows.
// CliProject prepares a project file, and a few tests start the binary through a shell or fork to
// control its descriptors.
void MakeFolder(const std::string& name)
{
    ASSERT_EQ(::mkdir(name.c_str(), 0777), 0) << name;
}

// In the exact form a name is the header's without .h, an underscore, and the source's with its
// dot turned into an underscore. The four bytes of "<b>" and a newline print as 60,98,62,10; an
// empty file gets size 0 and no data line. Lines end in CR LF.
TEST(Cli, ConvertsTheListedSourcesInOrder)
{
    TempFolder dir;
    WriteFile(dir / "index.html", "<b>\n");
    WriteFile(dir / "a.css", "");
    const Result r = RunConverter({"--output", "web.h", "index.html", "a.css"}, dir.path());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(ReadFile(dir / "web.h"),
              "const char web_index_html[ 4] = {\r\n"
              "60,98,62,10\r\n"
              "};\r\n"
              "const char web_a_css[ 0] = {\r\n"
              "};\r\n");
}

TEST(Cli, SlashesAndBackslashesBothBecomeStoredBackslashes)
{
    TempFolder dir;
    MakeFolder(dir / "inc");
    MakeFolder(dir / "js");
    WriteFile(dir / "js/app.js", "A");
    // The folders of both the header and the source go into the name with backslashes, whichever
    // separator was typed: inc/web.h and js/app.js give inc\web_js\app_js. It is not a valid C
    // name, and the exact form keeps it so.
    const std::string expected = "const char inc\\web_js\\app_js[ 1] = {\r\n65\r\n};\r\n";
    for (const auto& args : {std::vector<std::string>{"--output", "inc/web.h", "js/app.js"},
                             std::vector<std::string>{"--output", "inc\\web.h", "js\\app.js"}}) {
        SCOPED_TRACE(args[1]);
        ASSERT_EQ(RunConverter(args, dir.path()).exitCode, 0);
        EXPECT_EQ(ReadFile(dir / "inc/web.h"), expected);
        // Without this the second spelling could pass on the header the first one wrote.
        ASSERT_EQ(::unlink((dir / "inc/web.h").c_str()), 0);
    }
}

TEST(Cli, PathsAreRelativeToTheBaseFolder)
{
    TempFolder dir;
    MakeFolder(dir / "site");
    WriteFile(dir / "site/a.css", "a");
    for (const char* base : {"site", "site/"}) {
        SCOPED_TRACE(base);
        ASSERT_EQ(RunConverter({"--base", base, "--output", "web.h", "a.css"}, dir.path()).exitCode, 0);
        // The base says where files are read and written but stays out of the name: web_a_css, not
        // site\web_a_css.
        EXPECT_EQ(ReadFile(dir / "site/web.h"), "const char web_a_css[ 1] = {\r\n97\r\n};\r\n");
    }
    const Result r = RunConverter({"--base", "site", "--output", "web.h", "a.css", "b.css"}, dir.path());
    EXPECT_EQ(r.exitCode, 1);
    // Messages do show the base, joined to the source's name, so that the path can be found from
    // where the user stands.
    EXPECT_EQ(r.err, "orvane-convert: site/b.css: not found\n");
}

TEST(Cli, AFailurePrintsTheProductsMessageAndLeavesTheOldHeader)
{
    TempFolder dir;
    WriteFile(dir / "web.h", "old header");
    WriteFile(dir / "a.css", "a");
    // Each 'x' prints as "120," so the header would take about 1.2 million bytes, far over the
    // 100,000 the last row allows. The write fails midway, and that must read as a full disk.
    WriteFile(dir / "big.bin", std::string(300000, 'x'));
    // The Japanese is the window's text for the same failure, where the
    // window has one.
    const struct {
        std::vector<std::string> args;
        // The size limit for a file the run writes; RLIM_INFINITY leaves it open.
        rlim_t fileSizeLimit;
        const char* english;
        const char* japanese;
    } table[] = {
        {{"--output", "web.h", "a.css", "nope.css"},
         RLIM_INFINITY,
         "nope.css: not found",
         "nope.css が見つかりませんでした。"},
        {{"--output", "a.css/web.h", "a.css"},
         RLIM_INFINITY,
         "a.css/web.h: cannot be written: a.css is in the way, and is no folder",
         "a.css/web.h: 書き込めません: a.css がフォルダーではないのに途中にあります"},
        {{"--output", "web.h", "big.bin"},
         100000,
         "web.h: disk full",
         "web.h へのアクセス中にディスクがいっぱいになりました。"},
    };
    for (const auto& row : table) {
        for (const auto& [locale, message] : {std::pair{kEnglish, row.english}, std::pair{kJapanese, row.japanese}}) {
            SCOPED_TRACE(message);
            const Result r = RunConverter(row.args, dir.path(), row.fileSizeLimit, {locale});
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, std::string("orvane-convert: ") + message + "\n");
            // The old bytes must survive even the row whose write breaks off partway, so the new
            // header may not be written over the old one before it is complete.
            EXPECT_EQ(ReadFile(dir / "web.h"), "old header");
            // The exact listing also catches a temporary file left beside the header.
            EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{"a.css", "big.bin", "web.h"}));
        }
    }
}

TEST(Cli, UsageErrorsPrintTheReasonAndWhereToLookAndConvertNothing)
{
    TempFolder dir;
    WriteFile(dir / "a.css", "a");
    // A long option may be cut to a prefix that fits one option: --he is --help and then refuses
    // its value, while --g fits two and is refused with both named. Short options may be joined,
    // so -lx is read as -l and then the unknown -x. An option counts as given twice even when its
    // two spellings differ, as in --output and -o.
    const struct {
        std::vector<std::string> args;
        const char* reason;
    } table[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--bogus=1"}, "unknown option --bogus"},
        {{"--g", "-o", "web.h", "a.css"}, "option --g is ambiguous; possibilities: --gzip --gzip-min-saving"},
        {{"--b=site", "-o", "web.h", "a.css"}, "option --b is ambiguous; possibilities: --base --braces --brotli --budget"},
        {{"--he=yes"}, "--help takes no value"},
        {{"-x", "-o", "web.h"}, "unknown option -x"},
        {{"-lx"}, "unknown option -x"},
        {{"--help=yes"}, "--help takes no value"},
        {{"-o"}, "-o needs a value"},
        {{"a.css", "--output"}, "--output needs a value"},
        {{"--output", "a.h", "-ob.h", "a.css"}, "--output given twice"},
        {{"--base", "x", "a.css"}, "--base needs --output"},
        {{"--gzip", "-o", "web.h", "a.css"}, "--gzip needs --form c"},
        {{"--form=c", "--index", "9x", "-o", "web.h", "a.css"}, "--index 9x is not a C identifier"},
        {{"--form=c", "--gzip", "--gzip-min-saving=101", "-o", "web.h"},
         "--gzip-min-saving 101 is not a percentage from 0 to 100"},
        {{"--form", "pascal", "-o", "web.h", "a.css"}, "unknown form pascal (exact, c, asm or lwip)"},
        {{"--braces", "-o", "web.h", "a.css"}, "--braces needs --form c"},
        {{"-o", "-", "-d", "web.d", "a.css"}, "--depfile needs a header file, not standard output"},
        {{"--list", "p.orvd", "extra"}, "--list takes one project and no other option"},
        {{"--list", "p.orvd", "--depfile", "d"}, "--list takes one project and no other option"},
        {{"one.orvd", "two.orvd"}, "one project at most"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.reason);
        const Result r = RunConverter(row.args, dir.path());
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        // The whole error output is compared: one reason and one hint, with no second complaint
        // after the first.
        EXPECT_EQ(r.err, std::string("orvane-convert: ") + row.reason + "\nTry 'orvane-convert --help'.\n");
        EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"a.css"});
    }
    // The hint line is translated along with the reason, while the option names stay as they are
    // typed.
    const Result r = RunConverter({"--g"}, dir.path(), RLIM_INFINITY, {kJapanese});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err,
              "orvane-convert: オプション --g はあいまいです。候補: --gzip --gzip-min-saving\n"
              "詳しくは 'orvane-convert --help' を実行してください。\n");
}

TEST(Cli, OptionsTakeTheirShortLongAndEqualsSpellingsInAnyOrder)
{
    TempFolder dir;
    MakeFolder(dir / "site");
    WriteFile(dir / "site/a.css", "a");
    const std::string expected = "const char web_a_css[ 1] = {\r\n97\r\n};\r\n";
    // The rows run inside site and must give one and the same header. A leading "./" or ".\"
    // therefore may not reach the name, and the option may stand before or after the source.
    const std::vector<std::string> table[] = {
        {"--output", "web.h", "a.css"},
        {"--output=web.h", "a.css"},
        {"-o", "web.h", "a.css"},
        {"-oweb.h", "a.css"},
        {"a.css", "-o", "web.h"},
        {"-o", "./web.h", "./a.css"},
        {"-o", ".\\web.h", ".\\a.css"},
        {"-b", ".", "-o", "web.h", "a.css"},
        {"--form=exact", "-o", "web.h", "a.css"},
        // A prefix that names one option alone stands for it.
        {"--out=web.h", "a.css"},
        {"--fo", "exact", "--outp", "web.h", "a.css"},
    };
    for (const auto& args : table) {
        // Reads args[1], so a row needs at least two words.
        SCOPED_TRACE(args.front() + " " + args[1]);
        const Result r = RunConverter(args, dir / "site");
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(ReadFile(dir / "site/web.h"), expected);
        // An unchanged header is left alone, so the file has to go before the next row; otherwise
        // that row could pass without writing.
        ASSERT_EQ(::unlink((dir / "site/web.h").c_str()), 0);
    }
    for (const auto& args : {std::vector<std::string>{"-b", "site", "-o", "web.h", "a.css"},
                             std::vector<std::string>{"--base=site", "-o", "web.h", "a.css"}}) {
        ASSERT_EQ(RunConverter(args, dir.path()).exitCode, 0);
        EXPECT_EQ(ReadFile(dir / "site/web.h"), expected);
        ASSERT_EQ(::unlink((dir / "site/web.h").c_str()), 0);
    }

    // After "--" a name that starts with a dash is a source.
    WriteFile(dir / "-x.css", "x");
    EXPECT_EQ(RunConverter({"--output", "web.h", "--", "-x.css"}, dir.path()).exitCode, 0);
    // The exact form keeps the dash in the name, web_-x_css, where --form c would spell it out as
    // _x2D_.
    EXPECT_EQ(ReadFile(dir / "web.h"), "const char web_-x_css[ 1] = {\r\n120\r\n};\r\n");
}

TEST(Cli, HelpAndVersionGoToStandardOutput)
{
    TempFolder dir;
    for (const char* option : {"-h", "--help"}) {
        for (const auto& [locale, heading] : {std::pair{kEnglish, "Usage:\n"}, std::pair{kJapanese, "使い方:\n"}}) {
            const Result r = RunConverter({option}, dir.path(), RLIM_INFINITY, {locale});
            EXPECT_EQ(r.exitCode, 0);
            // Asks that the help text begin with the heading; the rest of it is free to change.
            EXPECT_EQ(r.out.rfind(heading, 0), 0u) << r.out;
            EXPECT_EQ(r.err, "");
        }
    }
    for (const char* option : {"-V", "--version"}) {
        const Result r = RunConverter({option}, dir.path());
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.out, std::string("orvane-convert ") + core::kProductVersion + "\n");
        EXPECT_EQ(r.err, "");
    }
    // A text that cannot be written out is a failure.
    for (const char* option : {"--help", "--version"}) {
        // Writes to /dev/full fail with "no space left". Output is commonly buffered, so such an
        // error may show up no earlier than the final flush, and a run that does not look at it
        // would end with 0. "exec" puts the converter in the shell's place, so the status is its
        // own.
        const std::string command
            = std::string("exec '") + ORVANE_CONVERT_PATH + "' " + option + " >/dev/full 2>/dev/null";
        const int status = std::system(command.c_str());
        // A death by a signal has no exit status to compare, so it is ruled out first.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1) << option;
    }
}

TEST(Cli, TakesAnyNumberOfSourcesInEveryForm)
{
    TempFolder dir;
    std::vector<std::string> args{"-o", "web.h"};
    for (int i = 0; i < 12; ++i) {
        args.push_back(std::to_string(i) + ".css");
        WriteFile(dir / args.back(), "a");
    }
    ASSERT_EQ(RunConverter(args, dir.path()).exitCode, 0);
    // Looks for the last of the twelve, 11.css, because a limit on the list would drop sources
    // from the end.
    EXPECT_NE(ReadFile(dir / "web.h").find("const char web_11_css[ 1] = {\r\n97\r\n};\r\n"), std::string::npos);
    // The option now stands behind all the sources and still applies to them.
    args.push_back("--form=c");
    ASSERT_EQ(RunConverter(args, dir.path()).exitCode, 0);
    EXPECT_NE(ReadFile(dir / "web.h").find("static const unsigned int web_11_css_len = 1;\n"), std::string::npos);
}

TEST(Cli, FormCWritesValidIdentifiersAndRefusesTwoThatCollide)
{
    TempFolder dir;
    MakeFolder(dir / "js");
    WriteFile(dir / "js/my-app.min.js", "A");
    WriteFile(dir / "js/my_app.min.js", "B");
    WriteFile(dir / "js/my.app.min.js", "C");
    Result r = RunConverter({"--form", "c", "-o", "./1.h", "./js/my-app.min.js"}, dir.path());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    // A C name cannot begin with a digit, so the header 1.h gives the guard H1_H and the prefix
    // h1. The dash becomes _x2D_, after its value 0x2D, and the dots become underscores. The array
    // has 1 + 1 bytes, one for the 'A' and one for the zero that ends the literal, while the _len
    // constant counts the file's single byte.
    EXPECT_EQ(ReadFile(dir / "1.h"),
              kBannerLine +
              "#ifndef H1_H\n"
              "#define H1_H\n"
              C_FORM_INCLUDES
              "\n"
              "#ifndef ORVANE_DATA_ATTR\n"
              "#define ORVANE_DATA_ATTR\n"
              "#endif\n"
              "\n"
              "static const unsigned char h1_js_my_x2D_app_min_js[1 + 1] ORVANE_DATA_ATTR =\n"
              "\"A\";\n"
              "static const unsigned int h1_js_my_x2D_app_min_js_len = 1;\n"
              "\n"
              C_FORM_ACCESSORS
              "\n"
              "#endif /* H1_H */\n");

    // A dash is spelled by its value; a dot is a separator like '_'.
    r = RunConverter({"--form", "c", "-o", "web.h", "js/my-app.min.js", "js/my_app.min.js", "js/my.app.min.js"},
                     dir.path());
    // my_app and my.app both become my_app and collide; my-app becomes my_x2D_app and does not.
    // The message names the later source first and then the one that already had the name.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err,
              "orvane-convert: js/my.app.min.js: identifier web_js_my_app_min_js is also that of "
              "js/my_app.min.js\n");
    EXPECT_FALSE(testfiles::Exists(dir / "web.h"));
}

TEST(Cli, ADashAsTheHeaderIsStandardOutput)
{
    TempFolder dir;
    WriteFile(dir / "a.css", "a");
    const Result r = RunConverter({"--form", "c", "-o", "-", "a.css"}, dir.path());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    // With no file name to build on, the guard and the names are made from the word stdout.
    // Nothing but the header may appear here, since the caller may be piping it into a file.
    EXPECT_EQ(r.out,
              kBannerLine +
              "#ifndef STDOUT_H\n"
              "#define STDOUT_H\n"
              C_FORM_INCLUDES
              "\n"
              "#ifndef ORVANE_DATA_ATTR\n"
              "#define ORVANE_DATA_ATTR\n"
              "#endif\n"
              "\n"
              "static const unsigned char stdout_a_css[1 + 1] ORVANE_DATA_ATTR =\n"
              "\"a\";\n"
              "static const unsigned int stdout_a_css_len = 1;\n"
              "\n"
              C_FORM_ACCESSORS
              "\n"
              "#endif /* STDOUT_H */\n");
    // Also shows that no file named "-" was made.
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"a.css"});
}

// On the command line a folder adds its files; a project lists files only.
TEST(Cli, AFolderInAProjectsListIsNamedAsOne)
{
    TempFolder dir;
    MakeFolder(dir / "web");
    // The list, the header and the number of entries in use.
    WriteFile(dir / "setting.orvd", SettingsBytes({"web"}, "web.h", 1));
    const Result r = RunConverter({"setting.orvd"}, dir.path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "orvane-convert: web: is a folder, not a file\n");
    EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{"setting.orvd", "web"}));
}

TEST(Cli, CheckReportsEveryProblemAndConvertsNothing)
{
    TempFolder dir;
    MakeFolder(dir / "js");
    MakeFolder(dir / "web");
    WriteFile(dir / "a.css", "a");
    WriteFile(dir / "js/app.min.js", "A");
    WriteFile(dir / "my page.html", "p");
    WriteFile(dir / "my.page.html", "p");
    WriteFile(dir / "README", "r");
    WriteFile(dir / "LICENSE", "l");
    // The UTF-8 bytes E3 81 82 are all above 127. Such a value in a braced const char initializer
    // is a narrowing conversion where char is signed, which C++ rejects.
    WriteFile(dir / "ja.html", "\xE3\x81\x82");
    const std::vector<std::string> before = FolderEntries(dir.path());
    // In the exact form README and LICENSE, which have no dot, both get web_hj_html and collide;
    // the C form tells them apart. It also separates "my page" from "my.page", because a space is
    // spelled by its value and a dot becomes an underscore. The last row has two faults in one
    // source, a_css, and expects both lines: checking goes on after the first problem.
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string err;
    } table[] = {
        {{"--check", "-o", "web.h", "a.css"}, 0, ""},
        {{"--check", "-o", "inc/web.h", "js/app.min.js"},
         1,
         "orvane-convert: js/app.min.js: identifier inc\\web_js\\app_min.js is not a C identifier: '\\' (a folder "
         "separator), '.' (a dot in a folder name or a second dot); --form c makes it one\n"},
        {{"--check", "-o", "1.h", "my page.html"},
         1,
         "orvane-convert: my page.html: identifier 1_my page_html is not a C identifier: '1' (a leading digit from the "
         "header's name), ' ' (a space); --form c makes it one\n"},
        {{"--check", "-o", "web.h", "README", "LICENSE"},
         1,
         "orvane-convert: LICENSE: identifier web_hj_html is also that of README\n"},
        // The folder adds its files, none here.
        {{"--check", "-o", "web.h", "nope.css", "web"}, 1, "orvane-convert: nope.css: not found\n"},
        {{"--check", "-o", "web.h", "ja.html"},
         1,
         "orvane-convert: ja.html: holds bytes above 127, which C++ rejects in const char: use --form c, or compile "
         "with -funsigned-char\n"},
        // The C form makes identifiers valid and takes any byte.
        {{"--check", "--form", "c", "-o", "inc/web.h", "js/app.min.js", "ja.html"}, 0, ""},
        {{"--check", "--form", "c", "-o", "web.h", "my page.html", "my.page.html", "README", "LICENSE"}, 0, ""},
        {{"--check", "--form", "c", "-o", "web.h", "a.css", "a_css"},
         1,
         "orvane-convert: a_css: not found\n"
         "orvane-convert: a_css: identifier web_a_css is also that of a.css\n"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.args[row.args.size() - 1]);
        const Result r = RunConverter(row.args, dir.path());
        EXPECT_EQ(r.exitCode, row.exitCode);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, row.err);
        // The listing before and after must match even for the rows that find nothing wrong,
        // because --check writes no header either.
        EXPECT_EQ(FolderEntries(dir.path()), before);
    }
}

// Whatever the run would refuse, --check refuses in the same words and with
// the same status; and the run refuses it before writing any of its files.
TEST(Cli, CheckIsTheRun)
{
    TempFolder dir;
    MakeFolder(dir / "dir");
    MakeFolder(dir / "web");
    WriteFile(dir / "a.css", "a");
    WriteFile(dir / "web/q?.css", "q");
    WriteFile(dir / "web/h#.css", "h");
    WriteFile(dir / "big.txt", std::string(4000, 'x'));
    const std::vector<std::string> before = FolderEntries(dir.path());
    // The faults lie in different places: the header, the depfile, the C source, a source's path,
    // its URL, a repeated source, the budget. The budget row adds 4,000 and 1 to 4,001 bytes. In
    // the row with a.css three times over, the other spelling and the plain repeat get different
    // words, and both are reported in one run.
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::vector<std::string> lines;
    } table[] = {
        {{"-o", "dir", "a.css"}, 1, {"dir: is a folder, not a file"}},
        {{"-d", "dir", "-o", "w.h", "a.css"}, 1, {"dir: is a folder, not a file"}},
        {{"--form", "c", "--source", "dir", "-o", "w.h", "a.css"}, 1, {"dir: is a folder, not a file"}},
        {{"-o", "a.css/x.h", "big.txt"}, 1, {"a.css/x.h: cannot be written: a.css is in the way, and is no folder"}},
        {{"-d", "a.css/x/y.d", "-o", "w.h", "big.txt"},
         1,
         {"a.css/x/y.d: cannot be written: a.css is in the way, and is no folder"}},
        {{"--form", "c", "-o", "w.h", "a.css/x"}, 1, {"a.css/x: invalid path"}},
        {{"--form", "c", "--index", "t", "-o", "w.h", "web"},
         1,
         {"web/h#.css: no URL reaches it with --index: the lookup ends a path at '#'",
          "web/q?.css: no URL reaches it with --index: the lookup ends a path at '?'"}},
        {{"--form", "c", "-o", "w.h", "a.css", "web/../a.css", "a.css"},
         1,
         {"web/../a.css: the same file as the source a.css, given twice", "a.css given twice"}},
        {{"--form", "c", "--budget", "100", "-o", "w.h", "big.txt", "a.css"},
         1,
         {"w.h: the files take 4,001 bytes, over the budget of 100; the largest: /big.txt (4,000), /a.css (1)"}},
    };
    for (const auto& row : table) {
        std::string words, err;
        for (const std::string& arg : row.args)
            words += arg + ' ';
        // A row holds the bare messages. The prefix is added here, so the comparison covers the
        // whole error output, including the order of its lines.
        for (const std::string& line : row.lines)
            err += "orvane-convert: " + line + '\n';
        SCOPED_TRACE(words);
        // The check goes first, while the folder is still untouched; the real run then has to give
        // the same text and status.
        for (const bool check : {true, false}) {
            std::vector<std::string> args = row.args;
            if (check)
                args.insert(args.begin(), "--check");
            const Result r = RunConverter(args, dir.path());
            EXPECT_EQ(r.exitCode, row.exitCode) << check;
            EXPECT_EQ(r.err, err) << check;
            EXPECT_EQ(FolderEntries(dir.path()), before);
            // "dir" stands where a row asks for a file, so a temporary file might be made inside
            // it; it must stay empty.
            EXPECT_EQ(FolderEntries(dir / "dir"), std::vector<std::string>{});
        }
    }
}

// However the two names are spelled, and on a first run too, before the
// header exists.
TEST(Cli, ADepfileOrHeaderOverAnInputIsAUsageError)
{
    TempFolder dir;
    MakeFolder(dir / "proj");
    const std::string project = SettingsBytes({"index.html"}, "web.h", 1);
    WriteFile(dir / "proj/setting.orvd", project);
    WriteFile(dir / "proj/index.html", "<");
    // A project whose header is its own file: converting it would destroy the list it was read
    // from.
    WriteFile(dir / "self.orvd", SettingsBytes({"proj/index.html"}, "self.orvd", 1));
    WriteFile(dir / "a.css", "a");
    ASSERT_EQ(::symlink("proj/index.html", (dir / "link.d").c_str()), 0);
    // Points at a header that does not exist yet. Comparing the files themselves finds nothing to
    // compare, so the clash shows only when the link is followed by name.
    ASSERT_EQ(::symlink("out.h", (dir / "dangling.d").c_str()), 0);
    // A link to its own folder gives the paths here a second spelling: self/out.h is out.h.
    ASSERT_EQ(::symlink(".", (dir / "self").c_str()), 0);
    const std::vector<std::string> before = FolderEntries(dir.path());
    const struct {
        std::vector<std::string> args;
        std::string reason;
    } table[] = {
        {{"-d", "proj/setting.orvd", "proj/setting.orvd"}, "--depfile proj/setting.orvd is the project file"},
        {{"-d", "proj/web.h", "proj/setting.orvd"}, "--depfile proj/web.h is the header"},
        {{"-d", "proj/./web.h", "proj/setting.orvd"}, "--depfile proj/./web.h is the header"},
        {{"-d", "self/proj/web.h", "proj/setting.orvd"}, "--depfile self/proj/web.h is the header"},
        {{"-d", "proj/index.html", "proj/setting.orvd"}, "--depfile proj/index.html is the source proj/index.html"},
        {{"-d", "link.d", "proj/setting.orvd"}, "--depfile link.d is the source proj/index.html"},
        {{"-d", "proj/index.html", "-o", "web.h", "proj/index.html"},
         "--depfile proj/index.html is the source proj/index.html"},
        {{"self.orvd"}, "the header self.orvd is the project file"},
        {{"-o", "out.h", "-d", "./out.h", "a.css"}, "--depfile ./out.h is the header"},
        {{"-o", "out.h", "-d", dir / "out.h", "a.css"}, "--depfile " + dir / "out.h" + " is the header"},
        {{"-o", "out.h", "-d", "dangling.d", "a.css"}, "--depfile dangling.d is the header"},
        {{"-o", "out.h", "-d", "self/out.h", "a.css"}, "--depfile self/out.h is the header"},
        {{"-o", "out.h", "-d", "out.h", "a.css"}, "--depfile out.h is the header"},
        {{"-o", "a.css", "a.css"}, "the header a.css is the source a.css"},
        {{"-o", "out.h", "a.css", "self/out.h"}, "the header out.h is the source self/out.h"},
        // Through folders a run would make first: "new/.." is where "new" is made.
        {{"-o", "x.h", "-d", "nodir/../x.h", "a.css"}, "--depfile nodir/../x.h is the header"},
        {{"-o", "o.h", "-d", "nodir2/../a.css", "a.css"}, "--depfile nodir2/../a.css is the source a.css"},
        {{"-d", "nodir4/../proj/setting.orvd", "proj/setting.orvd"},
         "--depfile nodir4/../proj/setting.orvd is the project file"},
        {{"-d", "proj/nodir/a/../../web.h", "proj/setting.orvd"}, "--depfile proj/nodir/a/../../web.h is the header"},
        {{"--form", "c", "--source", "nd3/./y.h", "-o", "nd3/y.h", "a.css"}, "--source nd3/./y.h is the header"},
        {{"--form", "c", "--source", "nd5/../a.css", "-o", "y.h", "a.css"}, "--source nd5/../a.css is the source a.css"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.reason);
        const Result r = RunConverter(row.args, dir.path());
        EXPECT_EQ(r.exitCode, 2);
        // Compares the start of the error output, up to the end of the first line; the usage hint
        // comes after it.
        EXPECT_EQ(r.err.rfind("orvane-convert: " + row.reason + "\n", 0), 0u) << r.err;
        EXPECT_EQ(FolderEntries(dir.path()), before);
        EXPECT_EQ(FolderEntries(dir / "proj"), (std::vector<std::string>{"index.html", "setting.orvd"}));
        // The inputs are read back because the listing alone would not show one that had been
        // overwritten.
        EXPECT_EQ(ReadFile(dir / "proj/setting.orvd"), project);
        EXPECT_EQ(ReadFile(dir / "proj/index.html"), "<");
        EXPECT_EQ(ReadFile(dir / "a.css"), "a");
    }
}

TEST(Cli, AnUnchangedHeaderKeepsItsModificationTime)
{
    TempFolder dir;
    WriteFile(dir / "a.css", "a");
    const std::vector<std::string> args{"--output", "web.h", "a.css"};
    ASSERT_EQ(RunConverter(args, dir.path()).exitCode, 0);
    // Moves the time into the past, so that a rewrite within the same clock tick as the first run
    // would still show as a change.
    testfiles::BackdateMtime(dir / "web.h");
    const struct stat before = testfiles::StatOf(dir / "web.h");

    ASSERT_EQ(RunConverter(args, dir.path()).exitCode, 0);
    EXPECT_TRUE(testfiles::SameMtime(before, testfiles::StatOf(dir / "web.h")));

    WriteFile(dir / "a.css", "b");
    ASSERT_EQ(RunConverter(args, dir.path()).exitCode, 0);
    // The counterpart to the check above: a real change does move the time, so the equality there
    // was not an accident of the comparison.
    EXPECT_FALSE(testfiles::SameMtime(before, testfiles::StatOf(dir / "web.h")));
    EXPECT_EQ(ReadFile(dir / "web.h"), "const char web_a_css[ 1] = {\r\n98\r\n};\r\n");
}

// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty picks
// the language, for every message of the run.
TEST(Cli, MessagesFollowTheLocale)
{
    TempFolder dir;
    WriteFile(dir / "a.css", "a");
    // An empty variable is passed over, so LC_ALL= and LC_MESSAGES= leave the choice to LANG,
    // whereas LC_ALL=C is a choice and hides a Japanese LC_MESSAGES. The language is the whole
    // part before '_' or '.': jam_JM begins with "ja" but is another language. The character set
    // does not matter, as the eucJP row shows.
    const struct {
        std::vector<std::string> locale;
        bool japanese;
    } table[] = {
        {{}, false},
        {{"LANG=ja_JP.UTF-8"}, true},
        {{"LANG=ja"}, true},
        {{"LANG=ja_JP.eucJP"}, true},
        {{"LC_MESSAGES=ja_JP.UTF-8", "LANG=C.UTF-8"}, true},
        {{"LC_MESSAGES=en_US.UTF-8", "LANG=ja_JP.UTF-8"}, false},
        {{"LC_ALL=C", "LC_MESSAGES=ja_JP.UTF-8"}, false},
        {{"LC_ALL=ja_JP.UTF-8", "LC_MESSAGES=C"}, true},
        {{"LC_ALL=", "LC_MESSAGES=", "LANG=ja_JP.UTF-8"}, true},
        {{"LANG=jam_JM"}, false},
        {{"LANG=POSIX"}, false},
    };
    for (const auto& row : table) {
        std::string trace;
        for (const std::string& variable : row.locale)
            trace += variable + " ";
        SCOPED_TRACE(trace);
        Result r = RunConverter({"-o", "web.h", "nope.css"}, dir.path(), RLIM_INFINITY, row.locale);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err,
                  row.japanese ? "orvane-convert: nope.css が見つかりませんでした。\n"
                               : "orvane-convert: nope.css: not found\n");
        // A wrong option is found while the arguments are still being read, so the language has to
        // be settled before that.
        r = RunConverter({"--form=pascal"}, dir.path(), RLIM_INFINITY, row.locale);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err,
                  row.japanese ? "orvane-convert: pascal は不明な形式です (exact、c、asm か lwip)\n"
                                 "詳しくは 'orvane-convert --help' を実行してください。\n"
                               : "orvane-convert: unknown form pascal (exact, c, asm or lwip)\n"
                                 "Try 'orvane-convert --help'.\n");
    }
}

// A project in proj/ listing index.html and b\c.css, with a stale third slot.
class CliProject : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeFolder(dir / "proj");
        MakeFolder(dir / "proj/b");
        // The count says 2 although three names are stored. stale.js does not exist, so a reader
        // that ignored the count would fail with "not found".
        WriteFile(dir / "proj/setting.orvd", SettingsBytes({"index.html", "b\\c.css", "stale.js"}, "web.h", 2));
        WriteFile(dir / "proj/index.html", "<");
        WriteFile(dir / "proj/b/c.css", ">");
    }

    TempFolder dir;
    // The bytes '<' and '>' are 60 and 62. The stored backslash of b\c.css stays in the name, yet
    // the file is found at b/c.css.
    const std::string expected = "const char web_index_html[ 1] = {\r\n60\r\n};\r\n"
                                 "const char web_b\\c_css[ 1] = {\r\n62\r\n};\r\n";
};

TEST_F(CliProject, ConvertsTheProjectsListRelativeToItsFolder)
{
    const Result r = RunConverter({"proj/setting.orvd"}, dir.path());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    // The header lands beside the project, not in the folder the command was started from.
    EXPECT_EQ(ReadFile(dir / "proj/web.h"), expected);

    // Without an argument, setting.orvd in the current folder.
    ASSERT_EQ(::unlink((dir / "proj/web.h").c_str()), 0);
    EXPECT_EQ(RunConverter({}, dir / "proj").exitCode, 0);
    EXPECT_EQ(ReadFile(dir / "proj/web.h"), expected);
}

// Stored paths that begin with a separator stay inside the project's folder,
// also when the project is named without one.
TEST_F(CliProject, AProjectConvertsTheSameFilesHoweverItIsNamed)
{
    // The leading backslash is kept in the name, as web_\index_html, but is not taken for the root
    // of the file system.
    WriteFile(dir / "proj/setting.orvd", SettingsBytes({"\\index.html", "\\b\\c.css"}, "web.h", 2));
    const std::string rooted = "const char web_\\index_html[ 1] = {\r\n60\r\n};\r\n"
                               "const char web_\\b\\c_css[ 1] = {\r\n62\r\n};\r\n";
    // The pairs hold the arguments and the folder to run in. "setting.orvd" has no folder part to
    // join the paths to, which is where a leading separator could turn them into absolute ones.
    for (const auto& [args, cwd] : {std::pair<std::vector<std::string>, std::string>{{"setting.orvd"}, dir / "proj"},
                                    {{"proj/setting.orvd"}, dir.path()},
                                    {{"./proj/setting.orvd"}, dir.path()},
                                    {{}, dir / "proj"}}) {
        SCOPED_TRACE(args.empty() ? "(none)" : args.front());
        const Result r = RunConverter(args, cwd);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(ReadFile(dir / "proj/web.h"), rooted);
        // Each way of naming the project has to write the header itself and not find the one
        // before it.
        ASSERT_EQ(::unlink((dir / "proj/web.h").c_str()), 0);
    }
}

TEST_F(CliProject, ListPrintsTheStoredPathsAndConvertsNothing)
{
    const Result r = RunConverter({"--list", "proj/setting.orvd"}, dir.path());
    EXPECT_EQ(r.exitCode, 0);
    // The header comes first and then the sources, in stored order and with stored backslashes,
    // without the entry beyond the count.
    EXPECT_EQ(r.out, "web.h\nindex.html\nb\\c.css\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(FolderEntries(dir / "proj"), (std::vector<std::string>{"b", "index.html", "setting.orvd"}));

    // A list that cannot be written out is a failure.
    const std::string command = std::string("exec '") + ORVANE_CONVERT_PATH + "' --list '" + (dir / "proj/setting.orvd")
        + "' >/dev/full 2>/dev/null";
    const int status = std::system(command.c_str());
    // Tells a converter that ended by itself from one that was killed; WEXITSTATUS means something
    // in the first case alone.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

TEST_F(CliProject, DepfileNamesTheHeaderTheProjectAndEverySource)
{
    const Result r = RunConverter({"--depfile", "web.d", "proj/setting.orvd"}, dir.path());
    EXPECT_EQ(r.exitCode, 0);
    // The paths are written as seen from the folder the command ran in, with forward slashes,
    // because that is how Make would look them up. The project is listed too, so a change to its
    // list causes a new run.
    EXPECT_EQ(ReadFile(dir / "web.d"), "proj/web.h: proj/setting.orvd proj/index.html proj/b/c.css\n");

    // Spaces, '#' and '$' are escaped for Make.
    MakeFolder(dir / "my site");
    WriteFile(dir / "my site/setting.orvd", SettingsBytes({"a #1$.css"}, "web.h", 1));
    WriteFile(dir / "my site/a #1$.css", "");
    ASSERT_EQ(RunConverter({"--depfile", "web.d", "my site/setting.orvd"}, dir.path()).exitCode, 0);
    EXPECT_EQ(ReadFile(dir / "web.d"), "my\\ site/web.h: my\\ site/setting.orvd my\\ site/a\\ \\#1$$.css\n");

    // The command-line form lists its sources alone.
    ASSERT_EQ(RunConverter({"--depfile", "web.d", "--output", "proj/web.h", "proj/index.html"}, dir.path()).exitCode,
              0);
    EXPECT_EQ(ReadFile(dir / "web.d"), "proj/web.h: proj/index.html\n");
}

TEST_F(CliProject, AProjectThatCannotBeLoadedPrintsTheLoadsMessage)
{
    const std::string whole = ReadFile(dir / "proj/setting.orvd");
    // Breaks off after 20 bytes, so the load runs out of data.
    WriteFile(dir / "cut.orvd", whole.substr(0, 20));
    // A count of 11 with no names behind it, to be refused as damaged and not read as eleven empty
    // entries.
    WriteFile(dir / "count.orvd", SettingsBytes({}, "web.h", 11));
    // The Japanese is the window's text for the same failure.
    const struct {
        std::vector<std::string> args;
        const char* english;
        const char* japanese;
    } table[] = {
        {{"cut.orvd"}, "cut.orvd: not a project file, or a damaged one", "予期しないファイル形式です。"},
        {{"count.orvd"}, "count.orvd: not a project file, or a damaged one", "予期しないファイル形式です。"},
        {{"--list", "cut.orvd"}, "cut.orvd: not a project file, or a damaged one", "予期しないファイル形式です。"},
        {{}, "setting.orvd: not found", "setting.orvd が見つかりませんでした。"},
        {{"--depfile", "web.d", "nope/setting.orvd"},
         "nope/setting.orvd: not found",
         "nope/setting.orvd が見つかりませんでした。"},
    };
    for (const auto& row : table) {
        for (const auto& [locale, message] : {std::pair{kEnglish, row.english}, std::pair{kJapanese, row.japanese}}) {
            SCOPED_TRACE(message);
            const Result r = RunConverter(row.args, dir.path(), RLIM_INFINITY, {locale});
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, std::string("orvane-convert: ") + message + "\n");
        }
    }
    // The last row asked for a depfile, and the listing shows that a failed load leaves none.
    EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{"count.orvd", "cut.orvd", "proj"}));
}

// Projects from Japanese Windows: code page 932 names, names behind the
// Unicode tag, both mixed. Each is listed and converted with the files'
// names as they are here.
TEST(CliWindowsProject, ListsAndConvertsTheNamesOfEveryForm)
{
    using testfiles::Cp932;
    using testfiles::Utf16;
    const std::string test = "\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88";  // テスト
    const std::string table = "\xE8\xA1\xA8";                         // 表, 95 5C in code page 932
    // The second byte of 表 in code page 932 is 5C, the same as a backslash. Splitting the stored
    // bytes before decoding them would cut the name in two, so this character stands right after a
    // real separator. The third row mixes both encodings in one project: the form has to be told
    // name by name.
    const struct {
        const char* form;
        std::string bytes;
    } files[] = {
        {"code page 932",
         testfiles::WindowsSettingsBytes(
             3, {Cp932("\x83\x65\x83\x58\x83\x67.html"), Cp932("css\\\x95\x5C.css"), Cp932("index.html")},
             Cp932("web.h"))},
        {"tagged UTF-16",
         testfiles::WindowsSettingsBytes(3, {Utf16(u"テスト.html"), Utf16(u"css\\表.css"), Utf16(u"index.html")},
                                         Utf16(u"web.h"))},
        {"mixed",
         testfiles::WindowsSettingsBytes(3, {Utf16(u"テスト.html"), Cp932("css\\\x95\x5C.css"), Cp932("index.html")},
                                         Cp932("web.h"))},
    };
    TempFolder dir;
    MakeFolder(dir / "css");
    WriteFile(dir / (test + ".html"), "<");
    WriteFile(dir / ("css/" + table + ".css"), ">");
    WriteFile(dir / "index.html", "i");
    for (const auto& file : files) {
        SCOPED_TRACE(file.form);
        WriteFile(dir / "win.orvd", file.bytes);
        const Result listed = RunConverter({"--list", "win.orvd"}, dir.path());
        EXPECT_EQ(listed.exitCode, 0);
        EXPECT_EQ(listed.err, "");
        // One expectation serves the three forms, since the encoding in the project must leave no
        // trace in the output. Names come out as UTF-8.
        EXPECT_EQ(listed.out, "web.h\n" + test + ".html\ncss\\" + table + ".css\nindex.html\n");

        const Result converted = RunConverter({"win.orvd"}, dir.path());
        EXPECT_EQ(converted.exitCode, 0);
        EXPECT_EQ(converted.err, "");
        EXPECT_EQ(ReadFile(dir / "web.h"),
                  "const char web_" + test
                      + "_html[ 1] = {\r\n60\r\n};\r\n"
                        "const char web_css\\"
                      + table
                      + "_css[ 1] = {\r\n62\r\n};\r\n"
                        "const char web_index_html[ 1] = {\r\n105\r\n};\r\n");
    }
}

TEST(CliWindowsProject, WarnsOfNamesThatDoNotTravelAndConvertsThemHere)
{
    TempFolder dir;
    const std::string emoji = "\xF0\x9F\x98\x80.html";  // U+1F600
    WriteFile(dir / emoji, "e");
    WriteFile(dir / "setting.orvd",
              testfiles::WindowsSettingsBytes(1, {testfiles::Utf16(u"😀.html")}, testfiles::Cp932("web.h")));
    // Warnings go to the error output with status 0, so a listing read from standard output stays
    // usable and a build does not stop.
    const std::string warning = "orvane-convert: warning: setting.orvd: " + emoji
        + ": has a character without a code page 932 form; Orvane on Windows reads another name\n";
    const Result listed = RunConverter({"--list"}, dir.path());
    EXPECT_EQ(listed.exitCode, 0);
    EXPECT_EQ(listed.out, "web.h\n" + emoji + "\n");
    EXPECT_EQ(listed.err, warning);

    const Result converted = RunConverter({}, dir.path());
    EXPECT_EQ(converted.exitCode, 0);
    EXPECT_EQ(converted.err, warning);
    // The first four bytes are the UTF-8 form of U+1F600; the rest of the string is the .html that
    // turns into _html. The 'e' in the file is 101.
    EXPECT_EQ(ReadFile(dir / "web.h"), "const char web_" + emoji.substr(0, 4) + "_html[ 1] = {\r\n101\r\n};\r\n");
}

// A build reruns the converter with the same depfile each time: an
// unchanged depfile is not written, so the run needs no free space.
TEST(Cli, AnUnchangedDepfileIsLeftAsItIs)
{
    TempFolder dir;
    WriteFile(dir / "a.css", "a");
    const std::vector<std::string> args{"-o", "web.h", "-d", "web.d", "a.css"};
    ASSERT_EQ(RunConverter(args, dir.path()).exitCode, 0);
    testfiles::BackdateMtime(dir / "web.d");
    const struct stat before = testfiles::StatOf(dir / "web.d");

    // With a size limit of one byte, rewriting the header or the depfile would fail, so success
    // shows that neither was written.
    const Result r = RunConverter(args, dir.path(), 1);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(testfiles::SameMtime(before, testfiles::StatOf(dir / "web.d")));
    EXPECT_EQ(ReadFile(dir / "web.d"), "web.h: a.css\n");
}

// Where the folder takes no new file, the header and the depfile are both
// written in place.
TEST(Cli, ADepfileInAFolderThatTakesNoNewFileIsWrittenInPlace)
{
    TempFolder dir;
    MakeFolder(dir / "locked");
    WriteFile(dir / "locked/a.css", "a");
    WriteFile(dir / "locked/b.css", "b");
    // The first run is made while the folder is still open, so that both files exist to be
    // overwritten later.
    ASSERT_EQ(RunConverter({"-o", "web.h", "-d", "web.d", "a.css"}, dir / "locked").exitCode, 0);
    for (const char* name : {"locked/web.h", "locked/web.d"})
        ASSERT_EQ(::chmod((dir / name).c_str(), 0666), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    // Without write permission on the folder no file can be made, renamed or removed in it, which
    // rules out a temporary file put in place by a rename. The two files themselves were opened to
    // everyone above.
    ASSERT_EQ(::chmod((dir / "locked").c_str(), 0555), 0);

    // Supplies a path to the converter for the run without privileges below.
    const ConverterForEveryone converter;
    // Root passes over permission bits, so the run must give up its privileges for the locked
    // folder to count. b.css is new in the list, which makes both outputs change and forces a
    // write.
    EXPECT_EQ(testfiles::RunUnprivileged([&] {
                  return RunConverter({"-o", "web.h", "-d", "web.d", "a.css", "b.css"}, dir / "locked", RLIM_INFINITY,
                                      {kEnglish}, converter.path())
                      .exitCode;
              }),
              0);
    EXPECT_EQ(ReadFile(dir / "locked/web.d"), "web.h: a.css b.css\n");
    EXPECT_EQ(ReadFile(dir / "locked/web.h"),
              "const char web_a_css[ 1] = {\r\n97\r\n};\r\n"
              "const char web_b_css[ 1] = {\r\n98\r\n};\r\n");
    // Written in place, with no temporary file beside them.
    EXPECT_EQ(FolderEntries(dir / "locked"), (std::vector<std::string>{"a.css", "b.css", "web.d", "web.h"}));
    ::chmod((dir / "locked").c_str(), 0777);
}

// A run that would write the bytes already there writes nothing, so it needs
// no write permission; one that must write says why it cannot.
TEST(Cli, AnUnchangedRunNeedsNoWritePermission)
{
    TempFolder dir;
    MakeFolder(dir / "out");
    WriteFile(dir / "a.css", "a");
    // A small file system of the test's own can be remounted read-only later without touching
    // anything else. Mounting takes privileges, so the test is skipped where they are missing.
    if (::mount("tmpfs", (dir / "out").c_str(), "tmpfs", 0, "size=64k,mode=0777") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    const std::vector<std::string> args
        = {"--form", "c", "--source", "out/web.c", "-o", "out/web.h", "-d", "out/web.d", "a.css"};
    ASSERT_EQ(RunConverter(args, dir.path()).exitCode, 0);
    const std::string header = ReadFile(dir / "out/web.h");
    const std::vector<std::string> written = FolderEntries(dir / "out");

    // Read-only files in a folder the run may not write.
    for (const char* name : {"web.c", "web.h", "web.d"})
        ASSERT_EQ(::chmod((dir / (std::string("out/") + name)).c_str(), 0444), 0);
    ASSERT_EQ(::chmod((dir / "out").c_str(), 0755), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const ConverterForEveryone converter;
    // One number comes back, so output on the error stream is folded in as 100, which cannot be
    // mistaken for the expected 0.
    EXPECT_EQ(testfiles::RunUnprivileged([&] {
                  const Result r = RunConverter(args, dir.path(), RLIM_INFINITY, {kEnglish}, converter.path());
                  return r.err.empty() ? r.exitCode : 100;
              }),
              0);

    // A file system mounted read-only.
    ASSERT_EQ(::mount("tmpfs", (dir / "out").c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0);
    Result r = RunConverter(args, dir.path());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    // Now the outputs would differ and the run has to write.
    WriteFile(dir / "a.css", "b");
    r = RunConverter(args, dir.path());
    EXPECT_EQ(r.exitCode, 1);
    // The C source is the first file to be refused, and the message gives the cause, not just that
    // writing failed.
    EXPECT_EQ(r.err, "orvane-convert: out/web.c: read-only file system\n");
    EXPECT_EQ(ReadFile(dir / "out/web.h"), header);
    EXPECT_EQ(FolderEntries(dir / "out"), written);
    ::umount2((dir / "out").c_str(), MNT_DETACH);
}

// Where the file system has no unnamed files, a writer killed between
// making its temporary file and marking it leaves a file the next run knows
// for its own and removes.
TEST(Cli, AWriterKilledBeforeItMarksItsTemporaryFileLeavesNothingBehind)
{
    TempFolder dir;
    WriteFile(dir / "a.css", "a");
    // The preloaded library stands between the converter and the system in all three runs. It
    // kills the writer only when ORVANE_TEST_KILL_AT_MARK is set, as in the second.
    const std::string preload = std::string("LD_PRELOAD=") + WRITER_KILL_SHIM_PATH;
    const std::vector<std::string> args = {"-o", "web.h", "a.css"};
    ASSERT_EQ(RunConverter(args, dir.path(), RLIM_INFINITY, {kEnglish, preload}).exitCode, 0);
    WriteFile(dir / "a.css", "b");
    // A death by signal is reported the way a shell does it: 128 + 9 = 137 for SIGKILL.
    EXPECT_EQ(RunConverter(args, dir.path(), RLIM_INFINITY, {kEnglish, preload, "ORVANE_TEST_KILL_AT_MARK=1"}).exitCode,
              128 + SIGKILL);
    // a.css, web.h and the abandoned temporary file. If the kill had left nothing, the cleanup
    // below would prove nothing, so the test stops here in that case.
    ASSERT_EQ(FolderEntries(dir.path()).size(), 3u);

    const Result r = RunConverter(args, dir.path(), RLIM_INFINITY, {kEnglish, preload});
    EXPECT_EQ(r.exitCode, 0);
    // The leftover is gone, and the run's own temporary file with it.
    EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{"a.css", "web.h"}));
    EXPECT_EQ(ReadFile(dir / "web.h"), "const char web_a_css[ 1] = {\r\n98\r\n};\r\n");
}

// Standard output, by any of its names, is the shell's own descriptor: the
// header goes where the redirection stands (its offset, its appending) and
// moves it on, so what the script writes before and after it stays whole.
TEST(Cli, StandardOutputIsWrittenWhereTheShellsRedirectionStands)
{
    TempFolder dir;
    WriteFile(dir / "a.css", "a");
    const std::string before = "#pragma once\n", after = "// end\n", old = "old\n";
    // Long, so that a run which truncated the file would lose a tail that "1<>" is meant to keep:
    // that redirection opens the file from the start without emptying it.
    const std::string filler(2000, 'x');
    const struct {
        const char* output;
        const char* redirection;
        std::string existing;  // what the file held before the script
        bool overwrites;       // written from the start, over `existing`
    } table[] = {
        {"-", ">", "", true},         {"/dev/stdout", ">", "", true},
        {"/dev/fd/1", ">", "", true}, {"/proc/self/fd/1", ">", "", true},
        {"-", ">>", old, false},      {"/dev/stdout", ">>", old, false},
        {"-", "1<>", filler, true},
    };
    const std::string converter = std::string("'") + ORVANE_CONVERT_PATH + "' --form c -o ";
    for (const auto& row : table) {
        SCOPED_TRACE(std::string(row.output) + " " + row.redirection);
        // The header written alone is the measure for the row. It is made anew with the row's own
        // spelling of standard output.
        ASSERT_EQ(std::system(("cd '" + dir.path() + "' && " + converter + row.output + " a.css >alone.h").c_str()), 0);
        const std::string header = ReadFile(dir / "alone.h");
        ASSERT_NE(header, "");
        WriteFile(dir / "out.h", row.existing);
        // The braces give the two printf calls and the converter one shared descriptor and offset.
        // A converter that reopened the file by name would start at offset 0 and write over the
        // first line, or leave the offset behind for the last printf to write over the header.
        const std::string script = "cd '" + dir.path() + "' && { printf '#pragma once\\n'; " + converter + row.output
            + " a.css; printf '// end\\n'; } " + row.redirection + " out.h";
        ASSERT_EQ(std::system(script.c_str()), 0) << script;
        std::string expected = before + header + after;
        // Where the file is written from its start, what is left of the old content follows the
        // new: if the new text took 1,500 bytes, 500 of the 2,000 would remain. min keeps substr
        // within range when the old content is the shorter one. With ">>" the old content comes
        // first and is untouched.
        if (row.overwrites)
            expected += row.existing.substr(std::min(expected.size(), row.existing.size()));
        else
            expected = row.existing + expected;
        EXPECT_EQ(ReadFile(dir / "out.h"), expected);
    }
}

// With SIGPIPE ignored, a write into a pipe whose reader has gone fails with
// a message that says so.
TEST(Cli, APipeWhoseReaderHasGoneIsReportedAsSuch)
{
    TempFolder dir;
    WriteFile(dir / "a.css", std::string(100000, 'a'));
    for (const auto& [locale, message] :
         {std::pair{kEnglish, "/dev/stdout: the reader of the pipe has gone"},
          std::pair{kJapanese, "/dev/stdout へのアクセス中にパイプの読み取り側が閉じられました。"}}) {
        SCOPED_TRACE(locale);
        // The read end is closed before the converter starts, so its first write already fails,
        // whatever the size of the pipe's buffer.
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        ::close(fds[0]);
        const std::string errName = dir / "err";
        const pid_t pid = ::fork();
        if (pid == 0) {
            // The child's messages go to a file, since its standard output is the broken pipe.
            const int err = ::open(errName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            // 127 marks a failure to set up, apart from the 1 expected of the converter. _exit
            // leaves without flushing the output buffers the child copied from the test process.
            if (err < 0 || ::dup2(fds[1], 1) < 0 || ::dup2(err, 2) < 0 || ::chdir(dir.path().c_str()) != 0)
                ::_exit(127);
            // An ignored signal stays ignored across exec, so this has to come first. With the
            // default action SIGPIPE would kill the converter before it could report anything.
            std::signal(SIGPIPE, SIG_IGN);
            ::putenv(const_cast<char*>(locale));
            ::execl(ORVANE_CONVERT_PATH, ORVANE_CONVERT_PATH, "-o", "-", "a.css", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // Fails if the converter died of the signal instead of seeing the write error.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_EQ(ReadFile(errName), std::string("orvane-convert: ") + message + "\n");
    }
}

}  // namespace
