/*
 * Checks the text a CForm writes, as C headers with static arrays or as a header and a C source.
 * Plan builds a HeaderPlan from stored names and files in a temporary folder; the form is made
 * from that plan, core::WriteHeader runs both, and the tests compare what lands in out.h or out.c.
 * The bounds test instead drives the form by hand through its Begin and End calls, so it can claim
 * lengths no file has. Names in the output come from the stored paths, not from the files on disk:
 * a header stored as inc\web.h but written to out.h gets the guard WEB_H and arrays starting with
 * inc_web_.
 */
#include "core/header/c_form.h"

#include "core/files/header_output.h"
#include "core/files/replacing_file.h"
#include "core/header/header_plan.h"
#include "core/header/header_writer.h"
#include "c_form_text.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using core::CForm;
using testfiles::ReadFile;
using testfiles::TempFolder;
using testfiles::WriteFile;

// The plan of `output` in the C form from the named files in `dir`, written
// to "out.h" (and, with Storage::source, "out.c").
core::HeaderPlan Plan(const TempFolder& dir, const std::string& output, const std::vector<std::string>& sources,
                      const core::FormOptions& options)
{
    core::PlanRequest request{.outputStored = output, .outputFileName = dir / "out.h"};
    // The data file is named only for source storage; with header storage the request keeps its
    // default, as out.h then holds the definitions.
    if (options.storage == core::FormOptions::Storage::source)
        request.dataFileName = dir / "out.c";
    for (const std::string& source : sources)
        request.sources.push_back({.stored = source, .fileName = dir / source});
    core::HeaderPlan plan = core::PlanHeader(request, options);
    // An EXPECT, because the fatal ASSERT macros return without a value and so cannot stand in a
    // function that returns a plan. A refused plan is reported here, and the caller still goes on
    // with it.
    EXPECT_FALSE(plan.Refused());
    return plan;
}

// Writes `output` in the C form from the named files in `dir`.
std::string Convert(const TempFolder& dir, const std::string& output, const std::vector<std::string>& sources,
                    CForm::Body body)
{
    // The body is chosen twice, in the plan's options and in the form's constructor, and both are
    // derived from `body` so that they cannot disagree.
    const core::HeaderPlan plan
        = Plan(dir, output, sources, {.form = core::FormOptions::Form::c, .braces = body == CForm::Body::braces});
    CForm form(plan, body);
    const auto err = core::WriteHeader(plan, form);
    EXPECT_FALSE(err) << (err ? err->path : "");
    return ReadFile(dir / "out.h");
}

TEST(CForm, WritesAStringLiteralBodyWithGuardNulAndLength)
{
    // The 14 bytes hold a NUL, so the length is given explicitly; without it the string would end
    // after four bytes. The literal is also cut in pieces so that "\0" does not take in the '1',
    // nor "\x01" the '8' as a further hex digit. In the output, NUL before '1' becomes \000 and
    // then 1, while byte 1 before '8' can stay the short \1.
    TempFolder dir;
    // An escape before an octal digit takes all three digits; '8' is no octal digit.
    WriteFile(dir / "a.css",
              std::string("<b>\n\0"
                          "1\x01"
                          "8\"\\?\?=\xE6",
                          14));
    // An empty source still gets an array: the bound 0 + 1 leaves room for the NUL that the
    // literal "" supplies, and the length is 0.
    WriteFile(dir / "e.js", "");
    EXPECT_EQ(Convert(dir, "inc\\web.h", {"a.css", "e.js"}, CForm::Body::stringLiteral),
              kBannerLine +
              "#ifndef WEB_H\n"
              "#define WEB_H\n"
              C_FORM_INCLUDES
              "\n"
              "#ifndef ORVANE_DATA_ATTR\n"
              "#define ORVANE_DATA_ATTR\n"
              "#endif\n"
              "\n"
              "static const unsigned char inc_web_a_css[14 + 1] ORVANE_DATA_ATTR =\n"
              "\"<b>\\12\\0001\\18\\\"\\\\\\?\\?=\\346\";\n"
              "static const unsigned int inc_web_a_css_len = 14;\n"
              "\n"
              "static const unsigned char inc_web_e_js[0 + 1] ORVANE_DATA_ATTR =\n"
              "\"\";\n"
              "static const unsigned int inc_web_e_js_len = 0;\n"
              "\n"
              C_FORM_ACCESSORS
              "\n"
              "#endif /* WEB_H */\n");
}

// The data defined once in a C source; the header only declares it.
TEST(CForm, SourceStorageDefinesInTheSourceAndDeclaresInTheHeader)
{
    TempFolder dir;
    WriteFile(dir / "a.css", "<b>");
    const core::HeaderPlan plan
        = Plan(dir, "inc\\web.h", {"a.css"},
               {.form = core::FormOptions::Form::c, .storage = core::FormOptions::Storage::source});
    // The same form object writes both files and is asked again for its declarations afterwards,
    // so Declarations must give the same text after a write as it gave during it.
    CForm form(plan, CForm::Body::stringLiteral);
    ASSERT_FALSE(core::WriteHeader(plan, form));
    EXPECT_EQ(ReadFile(dir / "out.h"), form.Declarations());
    // The source includes "web.h", the last part of the stored output path, although the header on
    // disk is out.h here. Its definitions have no `static`, since the header declares them
    // `extern`.
    EXPECT_EQ(ReadFile(dir / "out.c"),
              kBannerLine +
              "#if defined(__AVR__) && defined(ORVANE_DATA_ATTR)\n"
              "#include <avr/pgmspace.h>\n"
              "#endif\n"
              "#include \"web.h\"\n"
              "\n"
              "const unsigned char inc_web_a_css[3 + 1] ORVANE_DATA_ATTR =\n"
              "\"<b>\";\n"
              "const unsigned int inc_web_a_css_len = 3;\n");
    // Extra declarations go after those of the arrays but inside the extern "C" block, so a C++
    // user of the header sees them with C linkage too.
    EXPECT_EQ(form.Declarations("int more;\n", {}),
              kBannerLine +
              "#ifndef WEB_H\n"
              "#define WEB_H\n"
              C_FORM_INCLUDES
              "\n"
              "#ifndef ORVANE_DATA_ATTR\n"
              "#define ORVANE_DATA_ATTR\n"
              "#endif\n"
              "\n"
              "#ifdef __cplusplus\n"
              "extern \"C\" {\n"
              "#endif\n"
              "\n"
              "extern const unsigned char inc_web_a_css[3 + 1] ORVANE_DATA_ATTR;\n"
              "extern const unsigned int inc_web_a_css_len;\n"
              "int more;\n"
              "\n"
              "#ifdef __cplusplus\n"
              "}\n"
              "#endif\n"
              "\n"
              C_FORM_ACCESSORS
              "\n"
              "#endif /* WEB_H */\n");
}

// Section and alignment go on every array, before the hook, in the header's
// declarations too; lengths stay plain.
TEST(CForm, PlacesEveryArrayWithItsAttributesAndTheHook)
{
    TempFolder dir;
    WriteFile(dir / "a.css", "<b>");
    // One attribute list holds the section first and the alignment second; the hook macro follows
    // it. The bound is the 3 bytes of "<b>" plus the NUL.
    const std::string attributes = "[3 + 1] __attribute__((section(\".rodata.web\"), aligned(4))) ORVANE_DATA_ATTR";
    using Storage = core::FormOptions::Storage;
    for (const auto storage : {Storage::header, Storage::source}) {
        const core::HeaderPlan plan
            = Plan(dir, "web.h", {"a.css"},
                   {.form = core::FormOptions::Form::c, .storage = storage, .section = ".rodata.web", .align = 4});
        CForm form(plan, CForm::Body::stringLiteral);
        ASSERT_FALSE(core::WriteHeader(plan, form));
        const std::string written = ReadFile(dir / (storage == Storage::source ? "out.c" : "out.h"));
        // The search text starts at `const`, not `static const`, so it matches the definitions of
        // both storages: those in out.h are static, those in out.c are not.
        EXPECT_NE(written.find("const unsigned char web_a_css" + attributes + " =\n"), std::string::npos) << written;
        EXPECT_NE(written.find("const unsigned int web_a_css_len = 3;"), std::string::npos) << written;
        if (storage == Storage::source) {
            EXPECT_NE(ReadFile(dir / "out.h").find("extern const unsigned char web_a_css" + attributes + ";\n"),
                      std::string::npos);
        }
    }
    // With an alignment and no section the list must hold aligned(64) alone, with no empty section
    // and no stray comma. This plan also covers the braces body.
    const core::HeaderPlan plan = Plan(dir, "web.h", {"a.css"}, {.form = core::FormOptions::Form::c, .align = 64});
    CForm alignOnly(plan, CForm::Body::braces);
    ASSERT_FALSE(core::WriteHeader(plan, alignOnly));
    EXPECT_NE(ReadFile(dir / "out.h").find("[3 + 1] __attribute__((aligned(64))) ORVANE_DATA_ATTR = {"),
              std::string::npos);
}

// Bytes are written as unsigned values, so 0xFF is 255 and not -1. The NUL stands on its own line
// after the data, which keeps it apart from a zero in the source: "<\0\xFF" gives 60,0,255 and
// then 0. An empty source leaves just that last 0, so the initializer is never empty.
TEST(CForm, WritesABracesBodyWithTheNulAsLastValue)
{
    TempFolder dir;
    WriteFile(dir / "a.css", std::string("<\0\xFF", 3));
    WriteFile(dir / "e.js", "");
    EXPECT_EQ(Convert(dir, "web.h", {"a.css", "e.js"}, CForm::Body::braces),
              kBannerLine +
              "#ifndef WEB_H\n"
              "#define WEB_H\n"
              C_FORM_INCLUDES
              "\n"
              "#ifndef ORVANE_DATA_ATTR\n"
              "#define ORVANE_DATA_ATTR\n"
              "#endif\n"
              "\n"
              "static const unsigned char web_a_css[3 + 1] ORVANE_DATA_ATTR = {\n"
              "60,0,255,\n"
              "0\n"
              "};\n"
              "static const unsigned int web_a_css_len = 3;\n"
              "\n"
              "static const unsigned char web_e_js[0 + 1] ORVANE_DATA_ATTR = {\n"
              "0\n"
              "};\n"
              "static const unsigned int web_e_js_len = 0;\n"
              "\n"
              C_FORM_ACCESSORS
              "\n"
              "#endif /* WEB_H */\n");
}

// Lines of 64 source bytes and rows of 32 values, each a literal or a row of
// its own, also across the writer's 65536-byte reads: a chunk boundary must
// not show in the text.
TEST(CForm, SplitsLinesAndRowsEvenlyAcrossReads)
{
    TempFolder dir;
    // 100 bytes past one full read, so the second read is a short one. The 65636 bytes make 1025
    // literals of 64 bytes and one of 36, or 2051 rows of 32 values and one of 4.
    const std::size_t size = 65536 + 100;
    WriteFile(dir / "a.txt", std::string(size, 'x'));
    const std::string literal = Convert(dir, "web.h", {"a.txt"}, CForm::Body::stringLiteral);
    std::string expected = "static const unsigned char web_a_txt[65636UL + 1] ORVANE_DATA_ATTR =\n";
    for (std::size_t left = size; left > 0; left -= std::min<std::size_t>(left, 64))
        expected += "\"" + std::string(std::min<std::size_t>(left, 64), 'x') + "\"\n";
    // The semicolon belongs directly behind the closing quote of the last literal, before its line
    // break, hence the insertion one character before the end.
    expected.insert(expected.size() - 1, ";");
    EXPECT_NE(literal.find(expected), std::string::npos);

    const std::string braces = Convert(dir, "web.h", {"a.txt"}, CForm::Body::braces);
    // 120 is the value of 'x'; each value carries its comma, also the last in a row, because the
    // closing NUL follows as one more value.
    std::string row;
    for (int i = 0; i < 32; ++i)
        row += "120,";
    std::string rows;
    for (std::size_t i = 0; i < size / 32; ++i)
        rows += row + "\n";
    rows += std::string("120,").append("120,").append("120,").append("120,") + "\n0\n};\n";
    EXPECT_NE(braces.find("= {\n" + rows), std::string::npos);
}

TEST(CForm, WritesAnyNumberOfSources)
{
    TempFolder dir;
    std::vector<std::string> sources;
    // Twelve sources are more than the ten slots of a core::ConversionList, so a fixed limit taken
    // over from there would show here.
    for (int i = 0; i < 12; ++i) {
        sources.push_back("s" + std::to_string(i) + ".css");
        WriteFile(dir / sources.back(), "a");
    }
    const std::string header = Convert(dir, "web.h", sources, CForm::Body::stringLiteral);
    EXPECT_NE(header.find("web_s0_css[1 + 1]"), std::string::npos);
    EXPECT_NE(header.find("web_s11_css_len = 1;"), std::string::npos);
}

// A length's type and the bound's sum hold on every target: an int may have
// 16 bits (AVR), a long 32 (Windows). Only the declarations are written: the
// form never sees the bytes.
TEST(CForm, BoundsAndLengthsHoldOnEveryTarget)
{
    // The rows sit on both sides of each limit. 32766 + 1 still fits a 16-bit int, but 32767 + 1
    // would overflow it, hence UL. The length 65535 fits a 16-bit unsigned int and 65536 does not.
    // 4294967295UL + 1 would wrap to 0 where long has 32 bits, so the bound needs ULL although the
    // length itself still fits unsigned long.
    const struct {
        std::uint64_t length;
        const char* bound;  // in the array's declarator
        const char* type;   // of its length and the table's
    } table[] = {
        {.length = 32766, .bound = "[32766 + 1]", .type = "unsigned int"},
        {.length = 32767, .bound = "[32767UL + 1]", .type = "unsigned int"},
        {.length = 65535, .bound = "[65535UL + 1]", .type = "unsigned int"},
        {.length = 65536, .bound = "[65536UL + 1]", .type = "unsigned long"},
        {.length = 2147483647, .bound = "[2147483647UL + 1]", .type = "unsigned long"},
        {.length = 4294967295, .bound = "[4294967295ULL + 1]", .type = "unsigned long"},
        {.length = (std::uint64_t{1} << 32) + 7, .bound = "[4294967303ULL + 1]", .type = "unsigned long long"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.length);
        TempFolder dir;
        // The file stays empty; the length under test reaches the form only through BeginSource.
        WriteFile(dir / "big.bin", "");
        core::PlanRequest request{.outputStored = "web.h", .outputFileName = dir / "out.h"};
        request.sources.push_back({.stored = "big.bin", .fileName = dir / "big.bin"});
        const core::HeaderPlan plan
            = core::PlanHeader(request, {.form = core::FormOptions::Form::c, .braces = true, .indexName = "files"});
        ASSERT_FALSE(plan.Refused());
        core::ReplacingFile file(dir / "out.h");
        ASSERT_EQ(file.Open({}), std::nullopt);
        core::HeaderOutput out(file);
        const auto form = core::MakeForm(plan);
        // The calls must run in this order, and && stops at the first that fails. Flush comes last
        // and before Finish, so that text still held by the output reaches the file before it is
        // completed and read back.
        ASSERT_TRUE(form->BeginHeader(out) && form->BeginSource(out, 0, row.length) && form->EndSource(out)
                    && form->EndHeader(out) && out.Flush());
        ASSERT_EQ(file.Finish(), std::nullopt);
        const std::string header = ReadFile(dir / "out.h");
        const std::string length = std::to_string(row.length);
        EXPECT_NE(header.find("static const unsigned char web_big_bin" + std::string(row.bound) + " ORVANE_DATA_ATTR"),
                  std::string::npos);
        EXPECT_NE(header.find("static const " + std::string(row.type) + " web_big_bin_len = " + length + ";\n"),
                  std::string::npos);
        // The index table's length member must have the same type as the longest length needs, or
        // the entry would be cut short on a small target.
        EXPECT_NE(header.find("    " + std::string(row.type) + " length; "), std::string::npos);
        EXPECT_NE(header.find("{\"/big.bin\", web_big_bin, " + length), std::string::npos);
    }
}

}  // namespace
