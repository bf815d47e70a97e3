// orvane-convert on web folders: folders as sources, gzip and the lookup
// table, checked by compiling a program against the header and running it.

#include "converter_run.h"
#include "site_bytes.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

namespace {

using clitest::Arrays;
using clitest::Noise;
using clitest::RunWords;
using clitest::Text;
using testfiles::ReadFile;
using testfiles::TempFolder;

void MakeFolder(const std::string& name)
{
    ASSERT_EQ(::mkdir(name.c_str(), 0777), 0) << name;
}

class WebFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* folder : {"web", "web/css", "web/img", "web/.git", "out"})
            MakeFolder(root / folder);
        root.Write("web/index.html", Text(200));
        root.Write("web/css/site.css", "body { color: #333; }\n");
        root.Write("web/img/logo.png", Noise(4000));
        root.Write("web/a.js", Text(50));
        root.Write("web/.htaccess", "deny from all\n");
        root.Write("web/.git/HEAD", "ref\n");
    }

    TempFolder root;
};

TEST_F(WebFolder, AFolderAddsItsFilesInPathOrderStoredRelativeToTheBase)
{
    // A file reached twice gives two arrays of one name.
    const clitest::Result run = RunWords(root / "web", "--form c -o ../out/web.h . img");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("hj_img_logo_png"), std::string::npos) << run.err;

    ASSERT_EQ(RunWords(root / "web", "--form c -o ../out/web.h -d ../out/web.d ./").exitCode, 0);
    // "../out/web.h" starts with a dot, so the arrays are named "hj" like the window names them.
    EXPECT_EQ(Arrays(ReadFile(root / "out/web.h")),
              (std::vector<std::string>{"hj_a_js", "hj_css_site_css", "hj_img_logo_png", "hj_index_html"}));
    // The folders too, so that an added or removed file reruns the build.
    EXPECT_EQ(ReadFile(root / "out/web.d"), "../out/web.h: a.js css/site.css img/logo.png index.html . ./css ./img\n");

    ASSERT_EQ(RunWords(root.path(), "--form c -b . -o out/sub.h web/css/ web/img").exitCode, 0);
    EXPECT_EQ(Arrays(ReadFile(root / "out/sub.h")),
              (std::vector<std::string>{"out_sub_web_css_site_css", "out_sub_web_img_logo_png"}));
}

TEST_F(WebFolder, AnAbsoluteHeaderIsNamedAfterItsFileAloneAndTheBytesRepeat)
{
    TempFolder other;
    ASSERT_EQ(RunWords(root.path(), "--form c --gzip --index files -b web -o " + root / "out/web.h" + " .").exitCode,
              0);
    ASSERT_EQ(RunWords(root.path(), "--form c --gzip --index files -b web -o " + other / "web.h" + " .").exitCode, 0);
    const std::string header = ReadFile(root / "out/web.h");
    EXPECT_EQ(ReadFile(other / "web.h"), header);
    EXPECT_EQ(Arrays(header)[0], "web_a_js");
}

// A program that looks every file up in the table, checks its type, its gzip
// flag and its length, gunzips what is gzipped and compares it with the
// source file; it prints nothing and exits 0 when all holds.
constexpr char kChecker[] = R"(#include "web.h"
#include <libdeflate.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int check(const char *url, const char *file, const char *mime, int gzipped)
{
    static unsigned char source[1 << 20], plain[1 << 20];
    const struct files_entry *e = files_find(url);
    FILE *f = fopen(file, "rb");
    size_t size, got = 0;
    if (e == 0 || f == 0) return printf("%s: missing\n", url), 1;
    size = fread(source, 1, sizeof source, f);
    fclose(f);
    if (strcmp(e->mime_type, mime) != 0 || e->gzipped != gzipped) return printf("%s: %s %d\n", url, e->mime_type, e->gzipped), 1;
    if (gzipped) {
        struct libdeflate_decompressor *d = libdeflate_alloc_decompressor();
        if (libdeflate_gzip_decompress(d, e->data, e->length, plain, sizeof plain, &got) != LIBDEFLATE_SUCCESS) return printf("%s: bad gzip\n", url), 1;
        libdeflate_free_decompressor(d);
        if (got != size || memcmp(plain, source, size) != 0) return printf("%s: gunzips to other bytes\n", url), 1;
        if (e->length >= size) return printf("%s: not smaller\n", url), 1;
    } else if (e->length != size || memcmp(e->data, source, size) != 0 || e->data[size] != 0) {
        return printf("%s: other bytes\n", url), 1;
    }
    return 0;
}

int main(void)
{
    int bad = 0;
    bad |= check("/index.html", "web/index.html", "text/html; charset=utf-8", CHECK_GZIP);
    bad |= check("/a.js", "web/a.js", "text/javascript; charset=utf-8", CHECK_GZIP);
    bad |= check("/css/site.css", "web/css/site.css", "text/css; charset=utf-8", 0);
    bad |= check("/img/logo.png", "web/img/logo.png", "image/png", 0);
    if (files_count != 4 || files_find("/.htaccess") != 0 || files_find("/index") != 0 || files_find("/index.html/") != 0)
        return printf("table: %u entries or a wrong match\n", files_count), 1;
    return bad;
}
)";

// The table, with and without gzip, compiled as C and C++ with warnings as errors.
TEST_F(WebFolder, TheTableFindsEveryFileWithItsTypeFlagAndBytes)
{
    root.Write("check.c", kChecker);
    struct Case {
        const char* options;
        bool gzipped;  // index.html and a.js, text that shrinks by over 90 %
    } cases[] = {
        {"--index files", false},
        {"--gzip --index files", true},
        {"--gzip --gzip-min-saving 100 --index files", false},
        {"--braces --gzip --gzip-min-saving 0 --index files", true},
    };
    for (const Case& c : cases) {
        const clitest::Result run
            = RunWords(root.path(), std::string("--form c ") + c.options + " -b web -o ../out/web.h .");
        ASSERT_EQ(run.exitCode, 0) << c.options << run.err;
        for (const char* compiler : {"cc -std=c99", "c++ -std=c++11 -x c++", "clang++ -std=c++20 -x c++"}) {
            const std::string build = std::string("cd ") + root.path() + " && " + compiler
                + " -Wall -Wextra -Werror -Iout -DCHECK_GZIP=" + (c.gzipped ? "1" : "0")
                + " check.c -x none -ldeflate -o check && ./check";
            EXPECT_EQ(std::system(build.c_str()), 0) << c.options << " with " << compiler;
        }
    }
}

TEST_F(WebFolder, WrongServingOptionsAreRefused)
{
    const std::pair<const char*, int> cases[] = {
        {"--index files -o out/x.h web", 2},  // needs --form c
        {"--gzip -o out/x.h web", 2},
        {"--form c --index 9lives -o out/x.h web", 2},
        {"--form c --index web-files -o out/x.h web", 2},
        {"--form c --gzip-min-saving 20 -o out/x.h web", 2},  // needs --gzip
        {"--form c --gzip --gzip-min-saving 101 -o out/x.h web", 2},
        {"--form c --gzip --gzip-min-saving 1x -o out/x.h web", 2},
        {"--form c --gzip --gzip-min-saving -5 -o out/x.h web", 2},
        {"--form c --index out_x_web_a_js -o out/x.h web", 2},  // the name of an array
        {"--form c --index out_x_web_a_js_len -o out/x.h web", 2},
    };
    for (const auto& [args, code] : cases) {
        const clitest::Result run = RunWords(root.path(), args);
        EXPECT_EQ(run.exitCode, code) << args << "\n" << run.err;
        EXPECT_FALSE(testfiles::Exists(root / "out/x.h")) << args;
    }
}

}  // namespace
