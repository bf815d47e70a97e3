// orvane-convert compressing on several threads with a cache of compressed
// files: the header is the same whatever the threads, the cache and what
// happened to it; progress shows on a terminal only.

#include "converter_run.h"
#include "core/header/brotli.h"
#include "core/header/compressed_variants.h"
#include "core/header/gzip.h"
#include "site_bytes.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <pty.h>
#include <random>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using clitest::Noise;
using clitest::RunWords;
using clitest::Text;
using testfiles::FolderEntries;
using testfiles::ReadFile;
using testfiles::TempFolder;

// The trailing space lets a test append its own options directly. With "-b web", the -o path is
// taken from web/, so "../out/web.h" lands in out/ beside it. AKilledRunLeavesTheCacheUsable
// spells the same words out for execl, so a change here belongs there too.
constexpr const char* kServe = "--form c --gzip --brotli --identity --index files -b web ";

// Gives each test a fresh folder with five sources and a reference header, which later runs with
// other threads and caches must match byte for byte.
class Compression : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdir makes one level at a time, so web has to come before web/js and web/img.
        for (const char* folder : {"web", "web/js", "web/img", "out"})
            ASSERT_EQ(::mkdir((root / folder).c_str(), 0777), 0) << folder;
        // The sources mix repetitive text, noise and an empty file. The empty one counts as well:
        // with gzip and brotli, five files make the ten cache entries that several tests expect.
        root.Write("web/index.html", Text(400, "page"));
        root.Write("web/js/app.js", Text(3000, "script"));
        root.Write("web/js/app.js.map", Text(2000, "map"));
        root.Write("web/img/logo.png", Noise(5000));
        root.Write("web/empty.txt", "");
        // Today's header: one thread, no cache.
        const clitest::Result run = RunWords(root.path(), std::string(kServe) + "-j 1 -o ../out/web.h .");
        // A fatal failure in SetUp keeps the test's body from running, so no test compares against
        // a missing reference.
        ASSERT_EQ(run.exitCode, 0) << run.err;
        expected = ReadFile(root / "out/web.h");
    }

    // Converts into out/NAME.h under the header's own name and gives it.
    std::string Convert(const std::string& options, const std::string& name = "a")
    {
        ::mkdir((root / ("out/" + name)).c_str(), 0777);
        // Identifiers and the include guard come from the header's file name, so each run writes
        // web.h and only the folder differs. The mkdir result is ignored because a second call
        // with the same name finds the folder already there.
        const clitest::Result run
            = RunWords(root.path(), std::string(kServe) + options + " -o ../out/" + name + "/web.h .");
        // These are EXPECT and not ASSERT because a fatal assertion can only return from a void
        // function.
        EXPECT_EQ(run.exitCode, 0) << options << "\n" << run.err;
        EXPECT_EQ(run.err, "") << options;
        return ReadFile(root / ("out/" + name + "/web.h"));
    }

    std::vector<std::string> CacheEntries() { return FolderEntries(root / "cache"); }

    TempFolder root;
    std::string expected;
};

TEST_F(Compression, TheHeaderIsTheSameForAnyThreadsWithACacheColdOrWarm)
{
    // The order matters: each run meets the cache that the runs before it left. The last one sets
    // no --cache-max, so it refills what the 1K bound trimmed, and the count of ten below holds
    // again.
    const char* runs[] = {
        "-j 4",
        "--jobs 2 --cache ../cache",  // cold
        "-j 1 --cache ../cache",      // warm
        "-j 3 --cache ../cache",
        "--cache ../cache --cache-max 1K",  // warm, then trimmed
        "-j 8 --cache ../cache",            // partly cold again
    };
    for (const char* options : runs)
        EXPECT_EQ(Convert(options), expected) << options;
    EXPECT_EQ(CacheEntries().size(), 10u) << "gzip and brotli of five files";
    // The same with the data in a C source.
    const clitest::Result plain
        = RunWords(root.path(), std::string(kServe) + "--source ../out/s.c -j 1 -o ../out/s.h .");
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    // Read before the next run, which writes to the same path. Keeping both names the same leaves
    // no difference between the runs but the threads and the cache.
    const std::string source = ReadFile(root / "out/s.c");
    ASSERT_EQ(RunWords(root.path(), std::string(kServe) + "--source ../out/s.c -j 5 --cache ../cache -o ../out/s.h .")
                  .exitCode,
              0);
    EXPECT_EQ(ReadFile(root / "out/s.c"), source);
}

// The converter takes libm's log2, which Brotli's cost model calls, only
// when it first compresses: its variants are still the libraries' own.
TEST_F(Compression, TheVariantsAreTheLibrariesOwn)
{
    Convert("-j 1 --cache ../cache");
    const core::VariantCache cache(root / "cache", 1 << 30);
    for (const char* name : {"web/index.html", "web/js/app.js", "web/js/app.js.map", "web/img/logo.png"}) {
        const std::string bytes = ReadFile(root / name);
        core::CompressedVariants variants;
        // Entries are found by the hash of a file's content, not by its path. The lookup has to
        // succeed first, or the comparisons below would run on empty variants.
        ASSERT_TRUE(core::CachedVariants(core::ContentHash(bytes), true, cache, variants)) << name;
        EXPECT_EQ(variants.gzip, core::Gzip(bytes)) << name;
        EXPECT_EQ(variants.brotli, core::Brotli(bytes)) << name;
    }
}

TEST_F(Compression, ADamagedCacheEntryIsRecomputedNeverServed)
{
    Convert("--cache ../cache");
    const std::vector<std::string> names = CacheEntries();
    ASSERT_EQ(names.size(), 10u);
    std::vector<std::string> good;
    // The intact bytes are kept so that each kind of damage starts from a whole entry, and so that
    // the repaired entries can be compared with them.
    for (const std::string& name : names)
        good.push_back(ReadFile(root / ("cache/" + name)));
    struct Case {
        const char* what;
        void (*damage)(std::string& bytes);
    };
    // The flipped byte lies 40 past the middle, which needs an entry of more than 80 bytes: in one
    // of 100 it is byte 90. The foreign file keeps the entry's length, so its size alone cannot
    // give it away.
    const Case cases[] = {
        {"a flipped byte", [](std::string& b) { b[b.size() / 2 + 40] ^= 0x10; }},
        {"cut short", [](std::string& b) { b.resize(b.size() * 2 / 3); }},
        {"a foreign file", [](std::string& b) { b = Noise(b.size()); }},
    };
    for (const Case& c : cases) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            std::string bytes = good[i];
            c.damage(bytes);
            testfiles::WriteFile(root / ("cache/" + names[i]), bytes);
        }
        // An unchanged header shows that the damaged data was not used; the loop after it shows
        // that the entries were also written anew, byte for byte.
        EXPECT_EQ(Convert("-j 2 --cache ../cache"), expected) << c.what;
        for (std::size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(ReadFile(root / ("cache/" + names[i])), good[i]) << c.what << ": made whole again";
    }
}

TEST_F(Compression, ConvertersShareOneCacheAtOnce)
{
    for (int round = 0; round < 3; ++round) {
        // Each round starts without the folder, so the four converters also compete to create it.
        std::filesystem::remove_all(testfiles::PathOf(root / "cache"));
        std::vector<std::thread> runs;
        std::string headers[4];
        // The index is captured by value because the loop changes it while the threads run. Each
        // thread has its own output folder and its own slot in headers, which leaves the cache as
        // what the processes share.
        for (int i = 0; i < 4; ++i)
            runs.emplace_back([&, i] { headers[i] = Convert("-j 2 --cache ../cache", "c" + std::to_string(i)); });
        for (std::thread& run : runs)
            run.join();
        for (const std::string& header : headers)
            EXPECT_EQ(header, expected) << "round " << round;
        EXPECT_EQ(CacheEntries().size(), 10u) << "nothing half-written is left beside the entries";
    }
}

TEST_F(Compression, AKilledRunLeavesTheCacheUsable)
{
    // A larger script keeps the run busy long enough to be cut anywhere.
    root.Write("web/js/vendor.js", Text(40000, "vendor"));
    // The extra script changes the header, so the fixture's reference no longer applies and a new
    // one is made without a cache.
    const clitest::Result full = RunWords(root.path(), std::string(kServe) + "-j 1 -o ../out/full.h .");
    ASSERT_EQ(full.exitCode, 0);
    const std::string whole = ReadFile(root / "out/full.h");
    // The fixed seed repeats the same six delays on every run of the test; where in the work each
    // kill falls still depends on the machine's speed.
    std::mt19937 random(3);
    for (int kill = 0; kill < 6; ++kill) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            // The child leaves through _exit if chdir or execl fails, so it never returns into the
            // test and runs no destructor, which could remove the parent's folder.
            if (::chdir(root.path().c_str()) != 0)
                ::_exit(126);
            ::execl(ORVANE_CONVERT_PATH, ORVANE_CONVERT_PATH, "--form", "c", "--gzip", "--brotli", "--identity",
                    "--index", "files", "-b", "web", "-j", "2", "--cache", "../cache", "-o", "../out/full.h", ".",
                    nullptr);
            ::_exit(127);
        }
        // The delay is 0 to 1499 ms. A child that has already finished stays a zombie until
        // waitpid, so the signal cannot reach another process that got its id.
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % 1500));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    // An interrupted write must not leave a file under any other kind of name.
    for (const std::string& name : CacheEntries())
        EXPECT_TRUE(name.ends_with(".variant")) << name;
    // This run takes whatever entries the killed ones completed and computes the rest.
    const clitest::Result after
        = RunWords(root.path(), std::string(kServe) + "-j 2 --cache ../cache -o ../out/full.h .");
    ASSERT_EQ(after.exitCode, 0) << after.err;
    EXPECT_EQ(ReadFile(root / "out/full.h"), whole);
}

TEST_F(Compression, ACacheThatCannotBeWrittenCostsTimeOnly)
{
    // A plain file in the path makes creating the folder fail for every user, whereas permission
    // bits would not stop root.
    root.Write("blocked", "a file where the cache's folder would be");
    const clitest::Result run
        = RunWords(root.path(), std::string(kServe) + "--cache ../blocked/cache -o ../out/web.h .");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.err.find("warning: the cache "), std::string::npos) << run.err;
    EXPECT_EQ(ReadFile(root / "out/web.h"), expected);
}

TEST_F(Compression, WrongOptionsAreRefused)
{
    // 0 and 1025 lie just outside the accepted range, whose upper end, 1024, is tried below. In
    // the cases that end with an option lacking its value, the next word is the -o appended in the
    // loop.
    const char* cases[] = {
        "-j 0",
        "--jobs x",
        "-j 1025",
        "--jobs -1",
        "--cache-max 1M",
        "--cache ../c --cache-max 1G",
        "--cache ../c --cache-max",
        "-j",
    };
    for (const char* options : cases) {
        const clitest::Result run = RunWords(root.path(), std::string(kServe) + options + " -o ../out/x.h .");
        // Exit code 2 stands for a wrong command line.
        EXPECT_EQ(run.exitCode, 2) << options << "\n" << run.err;
    }
    EXPECT_EQ(RunWords(root.path(), "--list --jobs 2 p.orvd").exitCode, 2);
    EXPECT_EQ(
        RunWords(root.path(), "-j 1024 --quiet --cache ../c --cache-max 1K -b web -o ../out/x.h index.html").exitCode,
        0)
        << "compressing options are harmless without compression";
}

TEST_F(Compression, TheReportTellsWhatEachChoiceCosts)
{
    // Without --identity a file has one row, gzip or the file as it is, and at most a brotli row
    // after it. The sums below rely on that order.
    const clitest::Result run
        = RunWords(root.path(), "--form c --gzip --brotli --index files --report -b web -o ../out/r.h .");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Sums of the report's own rows: every variant, the first of each file
    // (gzip, or the file as it is), and each file's brotli one where it has one.
    std::uint64_t all = 0, gzipOnly = 0, brotliOnly = 0, first = 0;
    std::string lastPath;
    std::istringstream lines(run.out);
    std::string line;
    // The first line is the heading; the table ends at the first line that does not begin with a
    // URL path.
    std::getline(lines, line);
    while (std::getline(lines, line) && line.starts_with("/")) {
        std::istringstream fields(line);
        std::string path, bytes, stored, encoding;
        fields >> path >> bytes >> stored >> encoding;
        // stoull stops at a comma, so "12,345" has to become "12345" first.
        stored.erase(std::remove(stored.begin(), stored.end(), ','), stored.end());
        const std::uint64_t size = std::stoull(stored);
        all += size;
        // The row before already added this file's first size, so the brotli size replaces it.
        // With first 1000 and brotli 800, the unsigned difference wraps, but the sum still comes
        // out as 1000 - 200 = 800.
        if (encoding == "br") {
            brotliOnly += size - first;
            continue;
        }
        if (path != lastPath)
            first = size;
        lastPath = path;
        gzipOnly += size;
        brotliOnly += size;
    }
    // Groups digits as the report does, from the right: 1234567 gets a comma at 4, then at 1, and
    // becomes "1,234,567". Numbers of up to three digits stay as they are.
    const auto grouped = [](std::uint64_t n) {
        std::string digits = std::to_string(n);
        for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
            digits.insert(static_cast<std::size_t>(at), ",");
        return digits;
    };
    for (const auto& [label, bytes] :
         {std::pair{"gzip and brotli (this header)", all}, std::pair{"gzip only (without --brotli)", gzipOnly},
          std::pair{"brotli only (gzip where brotli does not pay)", brotliOnly}}) {
        const std::size_t at = run.out.find(label);
        ASSERT_NE(at, std::string::npos) << label << "\n" << run.out;
        const std::string rest = run.out.substr(at, run.out.find('\n', at) - at);
        // The leading space makes the whole number match, so that "1,234" is not found at the end
        // of "11,234".
        EXPECT_TRUE(rest.ends_with(" " + grouped(bytes))) << rest;
    }
    EXPECT_LT(brotliOnly, gzipOnly);
}

// Runs the converter on a terminal and gives what the terminal showed.
std::string OnATerminal(const std::string& cwd, const std::vector<std::string>& args)
{
    int master = -1;
    // The child's standard input, output and error all become the terminal, so what it prints on
    // either stream ends up in the result.
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0) {
        if (::chdir(cwd.c_str()) != 0)
            ::_exit(126);
        // execv takes pointers to non-const char but does not change the strings, which live in
        // args until the call.
        std::vector<char*> argv{const_cast<char*>(ORVANE_CONVERT_PATH)};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv(ORVANE_CONVERT_PATH, argv.data());
        ::_exit(127);
    }
    std::string shown;
    char buffer[4096];
    // On Linux, reading the master fails with EIO once the child's side is closed, so an error
    // ends the loop just as 0 does. Reading has to come before waitpid: a child that fills the
    // terminal's buffer would otherwise block for good.
    for (ssize_t got; (got = ::read(master, buffer, sizeof buffer)) > 0;)
        shown.append(buffer, static_cast<std::size_t>(got));
    ::waitpid(pid, nullptr, 0);
    ::close(master);
    return shown;
}

TEST_F(Compression, ProgressShowsOnATerminalOnlyAndIsErasedAtTheEnd)
{
    // Brotli at its best takes seconds for this on one thread: hex digits of
    // noise, which compress by half and slowly. 1 MiB of them took about the
    // second that the line waits before it shows, and the test then failed
    // when the run was a little faster; 2 MiB take twice that.
    std::string hex;
    // Each of the 2^20 bytes gives two digits, hence 2 MiB. The mask is needed where char is
    // signed: 0x9f shifted right by 4 is negative, and & 15 brings it back to 9.
    for (const char byte : Noise(1 << 20)) {
        hex += "0123456789abcdef"[(byte >> 4) & 15];
        hex += "0123456789abcdef"[byte & 15];
    }
    root.Write("web/js/vendor.js", hex);
    const std::vector<std::string> args{"--form", "c",   "--gzip", "--brotli",   "-j", "1",
                                        "-b",     "web", "-o",     "../out/p.h", "."};
    const std::string shown = OnATerminal(root.path(), args);
    EXPECT_NE(shown.find("orvane-convert: "), std::string::npos) << shown;
    EXPECT_NE(shown.find(" MiB: "), std::string::npos) << shown;
    // The last thing drawn is blanks over the line, and the cursor at its start.
    const std::string end = shown.substr(shown.find('\r', shown.rfind("MiB: ")));
    // More than two characters means at least one blank between the two carriage returns.
    EXPECT_GT(end.size(), 2u);
    EXPECT_EQ(end.front(), '\r');
    EXPECT_EQ(end.back(), '\r');
    // The search starts after the first carriage return, so the first character that is no blank
    // has to be the closing one.
    EXPECT_EQ(end.find_first_not_of(' ', 1), end.size() - 1) << end;

    std::vector<std::string> quiet = args;
    quiet.insert(quiet.begin(), "--quiet");
    // The terminal receives both output streams, so this also shows that nothing is written to
    // standard output.
    EXPECT_EQ(OnATerminal(root.path(), quiet), "");
    // Not on a terminal: stderr stays empty.
    const clitest::Result piped = clitest::RunConverter(args, root.path());
    EXPECT_EQ(piped.exitCode, 0);
    EXPECT_EQ(piped.err, "");
}

}  // namespace
