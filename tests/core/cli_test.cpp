// orvane-convert, run as the real binary in temporary folders.

#include "test_files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using testfiles::FolderEntries;
using testfiles::ReadFile;
using testfiles::TempFolder;
using testfiles::WriteFile;

// An exitCode of -1 remains when the process could not be started or waited for, so it never looks
// like one of the converter's own codes.
struct Result {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs orvane-convert with `args` in the folder `cwd`. A file-size limit, when
// given, makes writes fail as on a full disk.
Result RunConverter(const std::vector<std::string>& args, const std::string& cwd, rlim_t fileSizeLimit = RLIM_INFINITY)
{
    // The output is captured in a folder of its own, so that listings of `cwd` show only what the
    // converter left there.
    TempFolder capture;
    const std::string outName = capture / "out", errName = capture / "err";
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open(outName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // 127 marks a failed setup or exec, as in a shell. _exit ends the child without running
        // destructors, so it cannot delete the temporary folders its parent still uses.
        if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 || ::chdir(cwd.c_str()) != 0)
            ::_exit(127);
        if (fileSizeLimit != RLIM_INFINITY) {
            // The current limits are read first so that the hard limit keeps its value and only
            // the soft one is lowered.
            rlimit limit {};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = fileSizeLimit;
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        // The converter must deal with the limit itself.
        std::signal(SIGXFSZ, SIG_DFL);
        // execv takes pointers to non-const char but does not change the texts, which makes the
        // casts sound. The array must end with a null pointer.
        std::vector<char*> argv{const_cast<char*>(ORVANE_CONVERT_PATH)};
        for (const auto& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv(ORVANE_CONVERT_PATH, argv.data());
        ::_exit(127);
    }
    Result result;
    int status = 0;
    // A process ended by a signal gives 128 plus its number, so dying from SIGXFSZ cannot pass for
    // the exit code 1 of a reported failure. The captured files are read only after this wait,
    // when they are complete.
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid)
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = ReadFile(outName);
    result.err = ReadFile(errName);
    return result;
}

// A settings file: the count, ten slots and the output header, each text
// behind its one-byte length.
std::string Project(std::int32_t count, const std::vector<std::string>& slots, const std::string& output)
{
    // The count goes first as four bytes, lowest first: 2 becomes 02 00 00 00. It is independent
    // of `slots`, so that tests can write stale slots or a count that is out of range.
    std::string bytes;
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>((static_cast<std::uint32_t>(count) >> (8 * i)) & 0xFF));
    for (int i = 0; i < 11; ++i) {
        // Indexes 0 to 9 are slots, with an empty text where `slots` has none, and 10 is the
        // output. The expression yields a temporary, which the const reference keeps alive for the
        // loop's body.
        const std::string& text = i < 10 ? (i < static_cast<int>(slots.size()) ? slots[i] : std::string()) : output;
        // One byte holds lengths up to 255; a text of 256 bytes would be written with length 0, so
        // callers must keep their texts short.
        bytes.push_back(static_cast<char>(text.size()));
        bytes += text;
    }
    return bytes;
}

// A failed ASSERT here leaves only this function; the calling test is marked as failed but goes
// on.
void MakeFolder(const std::string& name)
{
    ASSERT_EQ(::mkdir(name.c_str(), 0777), 0) << name;
}

TEST(Cli, ConvertsTheListedSourcesInOrder)
{
    TempFolder dir;
    WriteFile(dir / "index.html", "<b>\n");
    WriteFile(dir / "a.css", "");
    const Result r = RunConverter({"--output", "web.h", "index.html", "a.css"}, dir.path());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    // Without a project or further options the lines end in CRLF, the bound is the exact size with
    // no NUL added, and an empty source gets no row of values.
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
    // The stored backslashes stay in the array's name, and only the dots become underscores. On
    // disk the same paths lead into the folders inc and js.
    const std::string expected = "const char inc\\web_js\\app_js[ 1] = {\r\n65\r\n};\r\n";
    for (const auto& args : {std::vector<std::string>{"--output", "inc/web.h", "js/app.js"},
                             std::vector<std::string>{"--output", "inc\\web.h", "js\\app.js"}}) {
        SCOPED_TRACE(args[1]);
        ASSERT_EQ(RunConverter(args, dir.path()).exitCode, 0);
        EXPECT_EQ(ReadFile(dir / "inc/web.h"), expected);
        // Removed so that the second spelling has to write the header itself and cannot pass on
        // the first one's result.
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
        EXPECT_EQ(ReadFile(dir / "site/web.h"), "const char web_a_css[ 1] = {\r\n97\r\n};\r\n");
    }
    // The base folder shows in the message's path but not in the array names above.
    const Result r = RunConverter({"--base", "site", "--output", "web.h", "a.css", "b.css"}, dir.path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "orvane-convert: site/b.css が見つかりませんでした。\n");
}

TEST(Cli, AFailurePrintsTheProductsMessageAndLeavesTheOldHeader)
{
    TempFolder dir;
    WriteFile(dir / "web.h", "old header");
    WriteFile(dir / "a.css", "a");
    // Each 'x' is written as "120,", so the header would need over 1.2 million bytes and hits the
    // limit of 100000 partway through.
    WriteFile(dir / "big.bin", std::string(300000, 'x'));
    const struct {
        std::vector<std::string> args;
        rlim_t fileSizeLimit;
        const char* message;
    } table[] = {
        {{"--output", "web.h", "a.css", "nope.css"}, RLIM_INFINITY, "orvane-convert: nope.css が見つかりませんでした。\n"},
        {{"--output", "missing/web.h", "a.css"}, RLIM_INFINITY, "orvane-convert: missing/web.h が見つかりませんでした。\n"},
        {{"--output", "web.h", "web.h"}, RLIM_INFINITY, "orvane-convert: web.h へのアクセス中に共有違反が発生しました。\n"},
        {{"--output", "web.h", "big.bin"}, 100000, "orvane-convert: web.h へのアクセス中にディスクがいっぱいになりました。\n"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.message);
        const Result r = RunConverter(row.args, dir.path(), row.fileSizeLimit);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, row.message);
        EXPECT_EQ(ReadFile(dir / "web.h"), "old header");
        // The exact listing also proves that no partial or temporary file stays behind. The rows
        // share one folder, so each relies on the one before having changed nothing.
        EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{"a.css", "big.bin", "web.h"}));
    }
}

TEST(Cli, UsageErrorsPrintTheUsageAndConvertNothing)
{
    TempFolder dir;
    WriteFile(dir / "a.css", "a");
    // In order: an unknown option, an option without its value, a repeated one, a base without an
    // output, --list with a second argument or with a depfile, and two projects. The source a.css
    // exists, so exit code 2 cannot stem from a missing file.
    const std::vector<std::string> table[] = {
        {"--bogus"},
        {"--output"},
        {"--output", "a.h", "--output", "b.h", "a.css"},
        {"--base", "x", "a.css"},
        {"--list", "p.orvd", "extra"},
        {"--list", "p.orvd", "--depfile", "d"},
        {"one.orvd", "two.orvd"},
    };
    for (const auto& args : table) {
        SCOPED_TRACE(args.front() + " ... " + args.back());
        const Result r = RunConverter(args, dir.path());
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("Usage:"), std::string::npos) << r.err;
        EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"a.css"});
    }
    const Result help = RunConverter({"--help"}, dir.path());
    EXPECT_EQ(help.exitCode, 0);
    // rfind with position 0 matches only at the very start, so nothing may be printed before the
    // usage.
    EXPECT_EQ(help.out.rfind("Usage:", 0), 0u) << help.out;
    EXPECT_EQ(help.err, "");

    // After "--" a name that starts with a dash is a source.
    WriteFile(dir / "-x.css", "x");
    EXPECT_EQ(RunConverter({"--output", "web.h", "--", "-x.css"}, dir.path()).exitCode, 0);
    EXPECT_EQ(ReadFile(dir / "web.h"), "const char web_-x_css[ 1] = {\r\n120\r\n};\r\n");
}

TEST(Cli, AnUnchangedHeaderKeepsItsModificationTime)
{
    TempFolder dir;
    WriteFile(dir / "a.css", "a");
    const std::vector<std::string> args{"--output", "web.h", "a.css"};
    ASSERT_EQ(RunConverter(args, dir.path()).exitCode, 0);
    // Moved into the past, because a rewrite right after the first run could otherwise get the
    // same time and go unnoticed.
    testfiles::BackdateMtime(dir / "web.h");
    const struct stat before = testfiles::StatOf(dir / "web.h");

    ASSERT_EQ(RunConverter(args, dir.path()).exitCode, 0);
    EXPECT_TRUE(testfiles::SameMtime(before, testfiles::StatOf(dir / "web.h")));

    // 97 becomes 98, so the new header has the same size as the old one; comparing sizes alone
    // would miss the change.
    WriteFile(dir / "a.css", "b");
    ASSERT_EQ(RunConverter(args, dir.path()).exitCode, 0);
    EXPECT_FALSE(testfiles::SameMtime(before, testfiles::StatOf(dir / "web.h")));
    EXPECT_EQ(ReadFile(dir / "web.h"), "const char web_a_css[ 1] = {\r\n98\r\n};\r\n");
}

// A project in proj/ listing index.html and b\c.css, with a stale third slot.
class CliProject : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeFolder(dir / "proj");
        MakeFolder(dir / "proj/b");
        // The count of 2 leaves stale.js out, and no such file exists, so a converter that went by
        // the filled slots would fail.
        WriteFile(dir / "proj/setting.orvd", Project(2, {"index.html", "b\\c.css", "stale.js"}, "web.h"));
        WriteFile(dir / "proj/index.html", "<");
        WriteFile(dir / "proj/b/c.css", ">");
    }

    // The fixture is built anew for each test, so files written by one are not seen by the next.
    TempFolder dir;
    const std::string expected = "const char web_index_html[ 1] = {\r\n60\r\n};\r\n"
                                 "const char web_b\\c_css[ 1] = {\r\n62\r\n};\r\n";
};

TEST_F(CliProject, ConvertsTheProjectsListRelativeToItsFolder)
{
    const Result r = RunConverter({"proj/setting.orvd"}, dir.path());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(ReadFile(dir / "proj/web.h"), expected);

    // Without an argument, setting.orvd in the current folder.
    ASSERT_EQ(::unlink((dir / "proj/web.h").c_str()), 0);
    EXPECT_EQ(RunConverter({}, dir / "proj").exitCode, 0);
    EXPECT_EQ(ReadFile(dir / "proj/web.h"), expected);
}

TEST_F(CliProject, ListPrintsTheStoredPathsAndConvertsNothing)
{
    const Result r = RunConverter({"--list", "proj/setting.orvd"}, dir.path());
    EXPECT_EQ(r.exitCode, 0);
    // The output comes first, then the sources in list order, with their backslashes as stored
    // rather than turned into slashes.
    EXPECT_EQ(r.out, "web.h\nindex.html\nb\\c.css\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(FolderEntries(dir / "proj"), (std::vector<std::string>{"b", "index.html", "setting.orvd"}));

    // A list that cannot be written out is a failure.
    const std::string command = std::string("exec '") + ORVANE_CONVERT_PATH + "' --list '" + (dir / "proj/setting.orvd")
                                + "' >/dev/full 2>/dev/null";
    // Writes to /dev/full fail with a full disk, which buffered output may notice only when
    // flushed. `exec` replaces the shell, so the status is the converter's own. The single quotes
    // need paths without a quote in them.
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

TEST_F(CliProject, DepfileNamesTheHeaderTheProjectAndEverySource)
{
    // The depfile's path is relative to the current folder, while the header and sources are found
    // from the project's folder. The paths inside use slashes, so b\c.css becomes proj/b/c.css.
    const Result r = RunConverter({"--depfile", "web.d", "proj/setting.orvd"}, dir.path());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(ReadFile(dir / "web.d"), "proj/web.h: proj/setting.orvd proj/index.html proj/b/c.css\n");

    // Spaces, '#' and '$' are escaped for Make.
    MakeFolder(dir / "my site");
    WriteFile(dir / "my site/setting.orvd", Project(1, {"a #1$.css"}, "web.h"));
    WriteFile(dir / "my site/a #1$.css", "");
    ASSERT_EQ(RunConverter({"--depfile", "web.d", "my site/setting.orvd"}, dir.path()).exitCode, 0);
    EXPECT_EQ(ReadFile(dir / "web.d"),
              "my\\ site/web.h: my\\ site/setting.orvd my\\ site/a\\ \\#1$$.css\n");

    // The command-line form lists its sources alone.
    ASSERT_EQ(RunConverter({"--depfile", "web.d", "--output", "proj/web.h", "proj/index.html"}, dir.path()).exitCode, 0);
    EXPECT_EQ(ReadFile(dir / "web.d"), "proj/web.h: proj/index.html\n");
}

TEST_F(CliProject, AProjectThatCannotBeLoadedPrintsTheLoadsMessage)
{
    const std::string whole = ReadFile(dir / "proj/setting.orvd");
    // 20 bytes end inside the second slot: 4 for the count, 11 for index.html with its length, 1
    // for the next length and 4 of the 7 it announces.
    WriteFile(dir / "cut.orvd", whole.substr(0, 20));
    // Complete in its layout, but the count is one more than the ten slots.
    WriteFile(dir / "count.orvd", Project(11, {}, "web.h"));
    const struct {
        std::vector<std::string> args;
        std::string cwd;
        const char* message;
    } table[] = {
        {{"cut.orvd"}, dir.path(), "orvane-convert: 予期しないファイル形式です。\n"},
        {{"count.orvd"}, dir.path(), "orvane-convert: 予期しないファイル形式です。\n"},
        {{"--list", "cut.orvd"}, dir.path(), "orvane-convert: 予期しないファイル形式です。\n"},
        {{}, dir.path(), "orvane-convert: setting.orvd が見つかりませんでした。\n"},
        {{"--depfile", "web.d", "nope/setting.orvd"}, dir.path(), "orvane-convert: nope/setting.orvd が見つかりませんでした。\n"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.message);
        const Result r = RunConverter(row.args, row.cwd);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, row.message);
    }
    // Neither a header nor the depfile asked for in the last row may appear.
    EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{"count.orvd", "cut.orvd", "proj"}));
}

}  // namespace
