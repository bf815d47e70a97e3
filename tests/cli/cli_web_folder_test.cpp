// orvane-convert on web folders: folders as sources, gzip and the lookup
// table, checked by compiling a program against the header and running it.

#include "converter_run.h"
#include "core/header/variant_cache.h"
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

// The table, with and without gzip, in the header, in a C source beside it
// or in an assembler source, compiled as C and C++ with warnings as errors
// (the assembler source by GNU as, through cc and c++, and by clang's own).
TEST_F(WebFolder, TheTableFindsEveryFileWithItsTypeFlagAndBytes)
{
    root.Write("check.c", kChecker);
    struct Case {
        const char* options;
        bool gzipped;            // index.html and a.js, text that shrinks by over 90 %
        const char* data = "";   // the file that holds the data, besides the header
        const char* form = "c";  // --form
    } cases[] = {
        {"--index files", false},
        {"--gzip --index files", true},
        {"--gzip --gzip-min-saving 100 --index files", false},
        {"--braces --gzip --gzip-min-saving 0 --index files", true},
        {"--gzip --index files --source ../out/web.c", true, "out/web.c"},
        {"--index files --source ../out/web.s", false, "out/web.s", "asm"},
        {"--gzip --index files --section .rodata.web --align 16 --source ../out/web.s", true, "out/web.s", "asm"},
    };
    for (const Case& c : cases) {
        const clitest::Result run
            = RunWords(root.path(), std::string("--form ") + c.form + " " + c.options + " -b web -o ../out/web.h .");
        ASSERT_EQ(run.exitCode, 0) << c.options << run.err;
        // The C source as the language of the checker, the assembler source as what it is.
        const std::string data = *c.data == '\0' ? "" : std::string(" ") + c.data;
        const bool assembler = std::string(c.form) == "asm";
        for (const char* compiler : {"cc -std=c99", "c++ -std=c++11 -x c++", "clang++ -std=c++20 -x c++"}) {
            const std::string build = std::string("cd ") + root.path() + " && " + compiler
                + " -Wall -Wextra -Werror -Iout -DCHECK_GZIP=" + (c.gzipped ? "1" : "0") + " check.c"
                + (assembler ? "" : data) + " -x none" + (assembler ? data : "") + " -ldeflate -o check && ./check";
            EXPECT_EQ(std::system(build.c_str()), 0) << c.options << " with " << compiler;
        }
    }
}

// The assembler form's header is the one of --form c --source: the same
// names and lengths. What gzip shrinks is written beside the assembler
// source, which is never taken for a source of a folder it lies in.
TEST_F(WebFolder, TheAssemblerFormDeclaresWhatTheCFormDefinesAndWritesCompressedBytesBeside)
{
    MakeFolder(root / "c");
    MakeFolder(root / "a");
    const std::string options = "--gzip -b web --source ";
    ASSERT_EQ(RunWords(root.path(), "--form c " + options + root / "c/web.c -o " + root / "c/web.h .").exitCode, 0);
    ASSERT_EQ(RunWords(root.path(), "--form asm " + options + root / "a/web.s -o " + root / "a/web.h .").exitCode, 0);
    EXPECT_EQ(ReadFile(root / "a/web.h"), ReadFile(root / "c/web.h"));
    // Each beside the source, named by a hash of its array's name.
    const auto copyOf = [&](const std::string& array) { return root / "a/web.s." + core::ContentHash(array) + ".gz"; };
    for (const char* file : {"index.html", "a.js"}) {
        const std::string copy = copyOf("web_" + std::string(file).replace(std::string(file).find('.'), 1, "_"));
        EXPECT_EQ(std::system(("gzip -dc " + copy + " | cmp -s - " + root / "web/" + file).c_str()), 0) << copy;
    }
    // Bytes gzip cannot shrink stay in the file the assembler reads.
    EXPECT_FALSE(testfiles::Exists(copyOf("web_img_logo_png")));
    EXPECT_NE(ReadFile(root / "a/web.s").find(".incbin \"" + root / "web/img/logo.png\""), std::string::npos);

    // Inside the folder it converts, a second run finds the same sources.
    ASSERT_EQ(RunWords(root.path(), "--form asm --gzip --source web/data.s -o out/w.h web").exitCode, 0);
    const std::string first = ReadFile(root / "out/w.h");
    ASSERT_EQ(RunWords(root.path(), "--form asm --gzip --source web/data.s -o out/w.h web").exitCode, 0);
    EXPECT_EQ(ReadFile(root / "out/w.h"), first);
    // Named as a source, such a copy is refused: the run would write it.
    const clitest::Result named
        = RunWords(root.path(), "--form asm --gzip --source web/data.s -o out/w.h web/data.s.x.gz");
    EXPECT_EQ(named.exitCode, 2) << named.err;
}

// A build system reassembles a source only when it changes: a file changed
// at the same length must change it. Gzipped copies are named so that no
// array name is too long for a file name.
TEST_F(WebFolder, TheAssemblerSourceFollowsEveryChangeOfBytesAndLongNamesFit)
{
    const std::string run = "--form asm --gzip -b web --source " + root / "out/data.s" + " -o " + root / "out/d.h .";
    ASSERT_EQ(RunWords(root.path(), run).exitCode, 0);
    const std::string before = ReadFile(root / "out/data.s");
    std::string changed = ReadFile(root / "web/a.js");
    changed[0] = changed[0] == 'x' ? 'y' : 'x';
    root.Write("web/a.js", changed);
    root.Write("web/img/logo.png", Noise(4001).substr(1));  // the same length, other bytes
    ASSERT_EQ(RunWords(root.path(), run).exitCode, 0);
    const std::string after = ReadFile(root / "out/data.s");
    EXPECT_NE(after, before);
    ASSERT_EQ(RunWords(root.path(), run).exitCode, 0);
    EXPECT_EQ(ReadFile(root / "out/data.s"), after) << "an unchanged run changes the source";

    // 250 bytes of name, whose array name is longer still.
    const std::string longName = std::string(245, 'n') + ".html";
    root.Write("web/" + longName, Text(300));
    const clitest::Result longRun = RunWords(root.path(), run);
    EXPECT_EQ(longRun.exitCode, 0) << longRun.err;
    const std::string copy = root / "out/data.s." + core::ContentHash("d_" + std::string(245, 'n') + "_html") + ".gz";
    EXPECT_EQ(std::system(("gzip -dc " + copy + " | cmp -s - " + root / "web/" + longName).c_str()), 0) << copy;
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
        {"--form c --index orvane -o out/x.h web", 2},  // a name the header declares itself
        {"--form c --index ORVANE_DATA_ATTR -o out/x.h web", 2},
        {"--form c --index std -o out/x.h web", 2},
        {"--source out/x.c -o out/x.h web", 2},  // needs --form c
        {"--form c --source out/x.c -o - web", 2},
        {"--form c --source out/x.c web", 2},
        {"--form c --source out/x.h -o out/x.h web", 2},        // would write over the header
        {"--form c --source web/a.js -o out/x.h web/a.js", 2},  // ... or a source
        {"--form c --source out/x.d --depfile out/x.d -o out/x.h web", 2},
        {"--form asm -o out/x.h web", 2},  // needs --source
        {"--form asm --braces --source out/x.s -o out/x.h web", 2},
        {"--form asm --source out/x.h -o out/x.h web", 2},
        {"--section .rodata -o out/x.h web", 2},  // needs --form c
        {"--form c --section 'a b' -o out/x.h web", 2},
        {"--form c --section '' -o out/x.h web", 2},
        {"--form c --align 3 -o out/x.h web", 2},
        {"--form c --align 0 -o out/x.h web", 2},
        {"--form c --align 131072 -o out/x.h web", 2},
        {"--form c --align 4k -o out/x.h web", 2},
    };
    for (const auto& [args, code] : cases) {
        const clitest::Result run = RunWords(root.path(), args);
        EXPECT_EQ(run.exitCode, code) << args << "\n" << run.err;
        EXPECT_FALSE(testfiles::Exists(root / "out/x.h")) << args;
        EXPECT_FALSE(testfiles::Exists(root / "out/x.c")) << args;
    }
}

}  // namespace
