// orvane-convert --form lwip: the file system of lwIP's httpd, compiled
// against Debian's lwIP headers and walked as lwIP's fs.c walks it, each
// response checked against what the serving rules give a file.

#include "converter_run.h"
#include "site_bytes.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace {

using clitest::Noise;
using clitest::RunWords;
using clitest::Text;
using testfiles::ReadFile;
using testfiles::TempFolder;

// Stands for the whole package: if this header is there, the include folder that Walk passes to
// the compiler is taken to be there too.
constexpr const char* kLwipHeaders = "/usr/include/lwip/lwip/apps/fs.h";

// One record of the dumper. length counts the header and the body as stored, so length -
// header.size() is the compressed size, while body.size() is the size after unpacking.
struct Served {
    int flags = 0;
    int length = 0;
    std::string header;
    std::string body;  // gunzipped where the header says gzip
};

// Prepares a small site for each test; Walk then compiles a generated out/fs.c into the dumper and
// parses what that prints.
class LwipForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        struct stat st {};
        // Skipping in SetUp also skips the test's body, so the tests of refused options do not run
        // without the headers either.
        if (::stat(kLwipHeaders, &st) != 0)
            GTEST_SKIP() << "lwIP's headers (liblwip-dev) are not installed";
        for (const char* folder : {"web", "web/docs", "web/img", "out"})
            ASSERT_EQ(::mkdir((root / folder).c_str(), 0777), 0) << folder;
        // The longer texts are worth compressing and are expected as gzip; the few bytes of the
        // 404 page and the .txt files, and the noise of the logo, are expected as they are.
        root.Write("web/index.html", Text(300, "設定"));
        root.Write("web/404.html", "<p>gone</p>\n");
        root.Write("web/docs/index.html", Text(40, "docs"));
        root.Write("web/app.3f9a1c.js", Text(80, "let a = 1;"));
        root.Write("web/img/logo.png", Noise(3000));
        root.Write("web/a b.txt", "t\n");
        // Its name is what "a b.txt" becomes in a URL; a lone '%' is sent as is.
        root.Write("web/a%20b.txt", "p\n");
        root.Write("web/100%.txt", "c\n");
        root.Write("web/設定.txt", "s\n");
    }

    // Compiles the dumper against out/fs.c with `compiler` and `extra`
    // flags and gives each file it walked, by name.
    std::map<std::string, Served> Walk(const std::string& compiler, const std::string& extra = {})
    {
        // The shell's single quotes keep the double quotes inside FSDATA_FILE, so the macro
        // expands to a string that #include accepts, and -I. finds it from the test's folder. The
        // steps are joined with &&, so a failed compilation or dump makes the whole command fail.
        const std::string command = "cd " + root.path() + " && " + compiler
            + " -Wall -Wextra -pedantic -Werror -D_POSIX_C_SOURCE=200809L -I. -I/usr/include/lwip "
              "-DFSDATA_FILE='\"out/fs.c\"' "
            + extra + " " LWIP_TEST_DIR "/dump_fs.c -o dump -ldeflate && ./dump > walked";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::map<std::string, Served> files;
        std::istringstream in(ReadFile(root / "walked"));
        std::string name;
        std::size_t header = 0, body = 0;
        Served file;
        // A record is a line with name, flags, length and header size, then the raw header, then
        // the body size, one separator and the raw body. Exactly one newline is taken here,
        // because the header's bytes begin right after it.
        while (in >> name >> file.flags >> file.length >> header && in.get() == '\n') {
            file.header.assign(header, '\0');
            in.read(file.header.data(), static_cast<std::streamsize>(header));
            in >> body;
            in.get();
            file.body.assign(body, '\0');
            // Counted reads keep blanks, newlines and zero bytes of the body, which >> would drop
            // or stop at.
            in.read(file.body.data(), static_cast<std::streamsize>(body));
            // A later record of the same name replaces the earlier one, so the map's size counts
            // distinct names.
            files[name] = file;
        }
        return files;
    }

    TempFolder root;
};

TEST_F(LwipForm, EveryFileIsItsWholeResponseAsHttpdSendsIt)
{
    const clitest::Result run = RunWords(root.path(),
                                         "--form lwip --index web_files --gzip --cache-control "
                                         "img/*=max-age=60 -b web -o ../out/fs.c .");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string page = ReadFile(root / "web/index.html");
    const std::string docs = ReadFile(root / "web/docs/index.html");
    struct Case {
        const char* name;
        const char* status;
        const char* type;  // or, for a redirect, its Location
        const char* encoding;
        const char* cache;
        std::string body;
    };
    // Nine sources make twelve entries: each of the two index pages is also served under its
    // folder's URL, and /docs without the slash redirects. img has no index page and so no entry
    // of its own.
    const Case cases[] = {
        {"/", "HTTP/1.0 200 OK", "text/html; charset=utf-8", "gzip", "no-cache", page},
        {"/index.html", "HTTP/1.0 200 OK", "text/html; charset=utf-8", "gzip", "no-cache", page},
        {"/404.html", "HTTP/1.0 404 File not found", "text/html; charset=utf-8", "", "no-cache", "<p>gone</p>\n"},
        {"/docs", "HTTP/1.0 301 Moved Permanently", "/docs/", "", "no-cache", ""},
        {"/docs/", "HTTP/1.0 200 OK", "text/html; charset=utf-8", "gzip", "no-cache", docs},
        {"/docs/index.html", "HTTP/1.0 200 OK", "text/html; charset=utf-8", "gzip", "no-cache", docs},
        {"/app.3f9a1c.js", "HTTP/1.0 200 OK", "text/javascript; charset=utf-8", "gzip",
         "public, max-age=31536000, immutable", ReadFile(root / "web/app.3f9a1c.js")},
        {"/img/logo.png", "HTTP/1.0 200 OK", "image/png", "", "max-age=60", ReadFile(root / "web/img/logo.png")},
        // A browser sends a space and UTF-8 encoded; httpd compares without decoding.
        {"/a%20b.txt", "HTTP/1.0 200 OK", "text/plain; charset=utf-8", "", "no-cache", "t\n"},
        {"/%E8%A8%AD%E5%AE%9A.txt", "HTTP/1.0 200 OK", "text/plain; charset=utf-8", "", "no-cache", "s\n"},
        {"/a%2520b.txt", "HTTP/1.0 200 OK", "text/plain; charset=utf-8", "", "no-cache", "p\n"},
        {"/100%.txt", "HTTP/1.0 200 OK", "text/plain; charset=utf-8", "", "no-cache", "c\n"},
    };
    // httpd keeps a connection open only when so built, and says so then.
    for (const bool keepAlive : {false, true}) {
        // The same fs.c is compiled both times, so the choice of the Connection line is made by
        // the preprocessor and not by the converter.
        const auto files = Walk("gcc -std=c99", keepAlive ? "-DLWIP_HTTPD_SUPPORT_11_KEEPALIVE=1" : "");
        // With the sizes equal and every case found by name below, no entry is left that the table
        // does not list.
        EXPECT_EQ(files.size(), std::size(cases));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (keepAlive ? " kept alive" : ""));
            const auto found = files.find(c.name);
            ASSERT_NE(found, files.end());
            const Served& f = found->second;
            EXPECT_EQ(f.flags, 3);  // FS_FILE_FLAGS_HEADER_INCLUDED | FS_FILE_FLAGS_HEADER_PERSISTENT
            const bool redirect = std::string(c.status).find(" 301 ") != std::string::npos;
            // Content-Length has to give the bytes sent, so it is worked out from the stored
            // length: 500 in all with a header of 180 leaves 320, however long the unpacked page
            // is.
            const std::size_t stored = f.length - f.header.size();
            // The header is compared as one string, so the order of its fields and the line ends
            // count as well.
            std::string expected = std::string(c.status) + "\r\nContent-Length: " + std::to_string(stored) + "\r\n"
                + (keepAlive ? "Connection: keep-alive\r\n" : "") + (redirect ? "Location: " : "Content-Type: ")
                + c.type + "\r\n";
            if (*c.encoding != '\0')
                expected += std::string("Content-Encoding: ") + c.encoding + "\r\n";
            expected += std::string("Cache-Control: ") + c.cache + "\r\n\r\n";
            EXPECT_EQ(f.header, expected);
            EXPECT_EQ(f.body, c.body);
        }
    }
}

TEST_F(LwipForm, BracesClangAndAPrefixGiveTheSameResponses)
{
    ASSERT_EQ(RunWords(root.path(), "--form lwip --index web_files --gzip -b web -o ../out/fs.c .").exitCode, 0);
    // The result is held in memory because the next conversion and the next Walk overwrite
    // out/fs.c, dump and walked.
    const auto literal = Walk("gcc -std=c99");
    ASSERT_EQ(RunWords(root.path(),
                       "--form lwip --braces --index web_files --gzip --section .web --align 4 "
                       "-b web -o ../out/fs.c .")
                  .exitCode,
              0);
    // C89 has no long long, which -pedantic reports and -Werror would turn into a failure, so that
    // one warning is switched off.
    const auto braces = Walk("clang -std=c89 -Wno-long-long");
    // Equal sizes, together with finding each name of one map in the other, mean that both hold
    // the same names.
    ASSERT_EQ(literal.size(), braces.size());
    for (const auto& [name, file] : literal) {
        SCOPED_TRACE(name);
        ASSERT_EQ(braces.count(name), 1u);
        EXPECT_EQ(braces.at(name).header, file.header);
        EXPECT_EQ(braces.at(name).body, file.body);
    }

    // Under a prefix: the prefix redirects to its page, the error page moves
    // with the files and is no longer httpd's.
    ASSERT_EQ(RunWords(root.path(), "--form lwip --braces --index web_files --url-prefix /ui -b web -o ../out/fs.c .")
                  .exitCode,
              0);
    const auto prefixed = Walk("gcc -std=c99");
    ASSERT_EQ(prefixed.count("/ui"), 1u);
    EXPECT_NE(prefixed.at("/ui").header.find("Location: /ui/\r\n"), std::string::npos);
    ASSERT_EQ(prefixed.count("/ui/404.html"), 1u);
    // rfind from position 0 can only match at the very start, so this checks the status line and
    // not some later text.
    EXPECT_EQ(prefixed.at("/ui/404.html").header.rfind("HTTP/1.0 200 OK\r\n", 0), 0u);
    EXPECT_EQ(prefixed.at("/ui/").body, literal.at("/").body);
}

TEST_F(LwipForm, OptionsItCannotServeAndNamesOfLwipAreRefused)
{
    // The last two cases reach fs_open by different ways: as the list's name it is a wrong option
    // and gives 2, while as the identifier made from fs.c and the source "open" it is a problem of
    // the sources and gives 1.
    const struct {
        const char* words;
        int exitCode;
        const char* message;
    } cases[] = {
        {"--form lwip -o fs.c web", 2, "--form lwip needs --index"},
        {"--form lwip --index w --gzip --brotli -o fs.c web", 2, "--brotli needs --form c"},
        {"--form lwip --index w --gzip --identity -o fs.c web", 2, "--identity needs --form c"},
        {"--form lwip --index w --spa-fallback index.html -o fs.c web", 2, "--spa-fallback needs --form c"},
        {"--form lwip --index w --source fs2.c -o fs.c web", 2, "--source needs --form c"},
        // The list's name, and an array's, meet what lwIP's fs.c declares.
        {"--form lwip --index fs_open -o fs.c web", 2, "fs_open"},
        {"--form lwip --index w -b web -o fs.c open", 1, "fs_open"},
    };
    // Needed by the last case only, which finds it as "open" through -b web.
    root.Write("web/open", "x\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        const clitest::Result run = RunWords(root.path(), c.words);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

}  // namespace
