// A seeded property test of --form c: random sets of awkward names, some of
// them the libraries' own or pieces of those, and random options (the data
// apart in a C or an assembler source, placed in a section, aligned). For
// every case --check and the run give the same verdict; a header that is
// written compiles with gcc, g++, clang and clang++ beside the C and C++
// library headers, included before or after it, in a program that calls
// their functions, and gives every byte back; a refused one leaves nothing.
// ORVANE_PROPERTY_SEED and ORVANE_PROPERTY_CASES choose the seed and the
// number of cases; a failure prints the seed and the case.

#include "converter_run.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using clitest::Arrays;
using clitest::Result;
using clitest::RunConverter;
using testfiles::ReadFile;
using testfiles::TempFolder;
using testfiles::WriteFile;

// Pieces of names that have broken headers: keywords, digits, punctuation,
// UTF-8, the length suffix, dots and underscores.
const char* const kPieces[] = {
    "int", "class", "static", "assert", "auto", "main", "index", "a", "A",  "9",     "0x",    "_len",  "len",
    "_",   "__",    "-",      " ",      "+",    "#",    "$",     "'", "(",  "~",     "=",     "日本",  "語",
    "é",   ".",     ".js",    ".css",   ".min", "H",    "WEB",   "x", "_x", "files", "entry", "count", "find",
};
const char* const kHeaders[]
    = {"web.h", "site.h", "1st.h", "int.h", "static.h", "WEB.H", "web", "_x.h", "orvane_data_attr", "my-files.h"};
const char* const kIndexNames[] = {"files", "int", "WEB_H",  "i",     "path",      "x_", "_y",
                                   "main",  "std", "orvane", "table", "web_a_css", "n",  "ORVANE_ACCESSORS"};

// The libraries' names (core/header/library_names.inc), which names are
// drawn from.
const std::vector<std::string>& LibraryNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        std::istringstream lines(ReadFile(ORVANE_LIBRARY_NAMES));
        for (std::string line; std::getline(lines, line);) {
            if (line.size() > 3 && line.front() == '"')
                out.push_back(line.substr(1, line.size() - 3));
        }
        return out;
    }();
    return names;
}

// A library's name, or one of its '_'-separated parts ("sched" of
// "sched_yield"), which with the header's name and '_' may make one.
std::string LibraryPiece(std::mt19937& rng)
{
    const std::vector<std::string>& names = LibraryNames();
    const std::string& name = names[rng() % names.size()];
    if (rng() % 2 == 0 || name.find('_') == std::string::npos)
        return name;
    std::vector<std::string> parts;
    std::istringstream split(name);
    for (std::string part; std::getline(split, part, '_');)
        parts.push_back(part);
    return parts[rng() % parts.size()];
}

struct Generated {
    std::vector<std::string> args;
    std::vector<std::string> sources;  // in the order of the arrays
    bool gzip = false;
    std::string data;  // data.c or data.s: the data apart, the header declaring it
};

std::string RandomName(std::mt19937& rng)
{
    std::string name;
    const int pieces = 1 + static_cast<int>(rng() % 3);
    for (int i = 0; i < pieces; ++i)
        name += rng() % 4 == 0 ? LibraryPiece(rng) : std::string(kPieces[rng() % std::size(kPieces)]);
    // "." and ".." are folders, not names.
    if (name == "." || name == "..")
        name += "x";
    return name;
}

std::string RandomBytes(std::mt19937& rng)
{
    std::string bytes(rng() % 300, '\0');
    const bool text = rng() % 2 == 0;
    for (char& c : bytes)
        c = static_cast<char>(text ? ' ' + rng() % 95 : rng() % 256);
    return bytes;
}

// Makes the case's files in `dir` and its arguments.
Generated Generate(std::mt19937& rng, const std::string& dir)
{
    Generated g;
    g.args = {"--form", "c"};
    if (rng() % 2 == 0)
        g.args.push_back("--braces");
    if (rng() % 3 == 0) {
        g.args.push_back("--gzip");
        g.gzip = true;
    }
    if (rng() % 5 < 2) {
        g.args.push_back("--index");
        const unsigned pick = rng() % 8;
        g.args.push_back(pick < 2       ? RandomName(rng)
                             : pick < 3 ? LibraryPiece(rng)
                                        : std::string(kIndexNames[rng() % std::size(kIndexNames)]));
    }
    if (rng() % 4 == 0) {
        const bool braces = g.args.size() > 2 && g.args[2] == "--braces";
        if (!braces && rng() % 2 == 0) {
            g.args[1] = "asm";
            g.data = "data.s";
        } else {
            g.data = "data.c";
        }
        g.args.insert(g.args.end(), {"--source", g.data});
    }
    if (rng() % 5 == 0)
        g.args.insert(g.args.end(), {"--section", ".rodata.orvane"});
    if (rng() % 5 == 0)
        g.args.insert(g.args.end(), {"--align", rng() % 2 == 0 ? "8" : "64"});
    g.args.push_back("-o");
    // A header named after a library's name or part: "eof" guards with EOF,
    // "sched.h" and a file "yield" declare sched_yield.
    if (rng() % 3 == 0) {
        std::string header = LibraryPiece(rng);
        for (char& c : header)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        g.args.push_back(rng() % 2 == 0 ? header + ".h" : header);
    } else {
        g.args.push_back(kHeaders[rng() % std::size(kHeaders)]);
    }
    // Names may begin with a dash.
    g.args.push_back("--");
    const int count = 1 + static_cast<int>(rng() % 5);
    for (int i = 0; i < count; ++i) {
        std::string path;
        if (rng() % 4 == 0)
            path = RandomName(rng) + "/";
        path += RandomName(rng);
        // A folder of that name may already be a file, or the reverse: then
        // the name is simply not used.
        const std::size_t slash = path.find('/');
        if (slash != std::string::npos)
            ::mkdir((dir + '/' + path.substr(0, slash)).c_str(), 0777);
        struct stat st {};
        if (::stat((dir + '/' + path).c_str(), &st) != 0) {
            std::ofstream(dir + '/' + path, std::ios::binary) << RandomBytes(rng);
            if (::stat((dir + '/' + path).c_str(), &st) != 0)
                continue;
        }
        if (!S_ISREG(st.st_mode))
            continue;
        g.sources.push_back(path);
        g.args.push_back(path);
    }
    return g;
}

// The arrays a header of data apart declares, in order.
std::vector<std::string> DeclaredArrays(const std::string& header)
{
    std::vector<std::string> names;
    const std::string mark = "\nextern const unsigned char ";
    for (std::size_t at = header.find(mark); at != std::string::npos; at = header.find(mark, at + 1)) {
        const std::size_t begin = at + mark.size();
        names.push_back(header.substr(begin, header.find('[', begin) - begin));
    }
    return names;
}

// The library headers a program includes beside the header.
constexpr char kLibraryHeaders[] = R"(#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <stdint.h>
#include <limits.h>
#include <sched.h>
#ifdef __cplusplus
#include <cstdio>
#include <string>
#include <vector>
#if __cplusplus >= 201703L
#include <string_view>
#endif
#if __cplusplus >= 202002L
#include <span>
#endif
#endif
)";

// Calls into those headers with the case's first array, whose results the
// case returns.
std::string LibraryCalls(const std::string& array)
{
    return "    {\n"
           "        char orvane_text[32];\n"
           "        time_t orvane_now;\n"
           "        time(&orvane_now);\n"
           "        orvane_bad |= difftime(orvane_now, orvane_now) != 0.0;\n"
           "        orvane_bad |= sched_yield();\n"
           "        orvane_bad |= sprintf(orvane_text, \"%d %u\", abs(-INT_MAX), (unsigned)UINT8_MAX) <= 0;\n"
           "        orvane_bad |= strlen(orvane_text) == SIZE_MAX || (uint8_t)orvane_text[0] == (uint8_t)UINT8_MAX;\n"
           "        orvane_bad |= atoi(orvane_text) != INT_MAX;\n"
           "        orvane_bad |= memcmp("
        + array + ", " + array
        + ", (size_t)" + array
        + "_len);\n"
          "    }\n"
          "#ifdef __cplusplus\n"
          "    {\n"
          "        std::string orvane_text(reinterpret_cast<const char *>("
        + array + "), " + array
        + "_len);\n"
          "        std::vector<unsigned char> orvane_copy("
        + array + ", " + array + " + " + array
        + "_len);\n"
          "        orvane_bad |= orvane_text.size() != orvane_copy.size();\n"
          "        char orvane_buffer[8];\n"
          "        orvane_bad |= std::snprintf(orvane_buffer, sizeof orvane_buffer, \"%u\", 1u) != 1;\n"
          "#if __cplusplus >= 201703L\n"
          "        orvane_bad |= std::string_view(orvane_text) != orvane_text;\n"
          "#endif\n"
          "#if __cplusplus >= 202002L\n"
          "        orvane_bad |= std::span<const unsigned char>(orvane_copy).size() != orvane_text.size();\n"
          "#endif\n"
          "    }\n"
          "#endif\n";
}

// A function of the case that hands each array to orvane_same (in the main
// file), which compares it with its source file. The C and C++ library
// headers come before the header in even cases, after it in odd ones.
std::string Checker(unsigned long n, const std::string& header, const std::vector<std::string>& arrays,
                    const std::vector<std::string>& sources)
{
    const std::string function = "orvane_case_" + std::to_string(n);
    const std::string include = "#include \"" + header + "\"\n";
    std::string text = (n % 2 == 0 ? kLibraryHeaders + include : include + kLibraryHeaders)
        + "int orvane_same(const unsigned char *data, unsigned long long length, const char *folder, "
          "const char *name);\n"
          "int "
        + function
        + "(const char *orvane_folder);\n"
          "int "
        + function + "(const char *orvane_folder)\n{\n    int orvane_bad = 0;\n";
    for (std::size_t i = 0; i < arrays.size(); ++i) {
        std::string literal;
        for (const char c : sources[i]) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\%03o", static_cast<unsigned char>(c));
            literal += escaped;
        }
        text += "    orvane_bad |= orvane_same(" + arrays[i] + ", " + arrays[i] + "_len, orvane_folder, \"" + literal
            + "\");\n";
    }
    if (!arrays.empty())
        text += LibraryCalls(arrays.front());
    return text + "    return orvane_bad;\n}\n";
}

// The main file: compares the bytes, gunzipping what is gzipped, and calls
// every case.
std::string MainFile(const std::vector<unsigned long>& written)
{
    std::string text = "#include <libdeflate.h>\n#include <stdio.h>\n#include <string.h>\n\n"
                       "static unsigned char file[1024], plain[1024];\n"
                       "int orvane_same(const unsigned char *data, unsigned long long length, const char *folder, "
                       "const char *name);\n"
                       "int orvane_same(const unsigned char *data, unsigned long long length, const char *folder, "
                       "const char *name)\n{\n"
                       "    size_t size, got = 0;\n"
                       "    char path[4096];\n"
                       "    FILE *f;\n"
                       "    sprintf(path, \"%s/%s\", folder, name);\n"
                       "    f = fopen(path, \"rb\");\n"
                       "    if (!f) return 1;\n"
                       "    size = fread(file, 1, sizeof file, f);\n"
                       "    fclose(f);\n"
                       "    if (data[length] != 0) return 1;\n"
                       "    if (length == size && memcmp(data, file, size) == 0) return 0;\n"
                       "    {\n"
                       "        struct libdeflate_decompressor *d = libdeflate_alloc_decompressor();\n"
                       "        enum libdeflate_result r = libdeflate_gzip_decompress(d, data, (size_t)length, plain, "
                       "sizeof plain, &got);\n"
                       "        libdeflate_free_decompressor(d);\n"
                       "        return r != LIBDEFLATE_SUCCESS || got != size || memcmp(plain, file, size) != 0;\n"
                       "    }\n"
                       "}\n\n";
    for (const unsigned long n : written)
        text += "int orvane_case_" + std::to_string(n) + "(const char *folder);\n";
    text += "int main(void)\n{\n    int bad = 0;\n";
    for (const unsigned long n : written) {
        const std::string id = std::to_string(n);
        text += "    if (orvane_case_" + id + "(\"case" + id + "\") != 0) {\n        printf(\"case " + id
            + ": other bytes\\n\");\n        bad = 1;\n    }\n";
    }
    return text + "    return bad;\n}\n";
}

// Each compiler as the language it names. Those that `link` build one
// program of every case and run it; the others only compile.
const struct {
    const char* command;
    bool link;
} kCompilers[] = {
    {"gcc -x c -std=c99", true},
    {"clang -x c -std=c11", false},
    {"g++ -x c++ -std=c++17 -Wzero-as-null-pointer-constant", false},
    {"clang++ -x c++ -std=c++20 -Wzero-as-null-pointer-constant", false},
};

unsigned long EnvNumber(const char* name, unsigned long fallback)
{
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoul(text, nullptr, 10) : fallback;
}

// Every case is converted and checked first; then each compiler takes the
// written headers all at once, which costs one start instead of hundreds.
TEST(PlanProperty, CheckAgreesWithTheRunAndWhatIsWrittenCompilesAndGivesEveryByteBack)
{
    const unsigned long seed = EnvNumber("ORVANE_PROPERTY_SEED", 20261216);
    const unsigned long cases = EnvNumber("ORVANE_PROPERTY_CASES", 200);
    const std::string reproduce = "ORVANE_PROPERTY_SEED=" + std::to_string(seed);
    std::mt19937 rng(static_cast<std::mt19937::result_type>(seed));
    TempFolder root;
    std::vector<unsigned long> written;
    std::map<unsigned long, std::string> split;  // case: its data file
    std::vector<std::string> lines(cases);
    for (unsigned long n = 0; n < cases && !HasFailure(); ++n) {
        const std::string folder = root / ("case" + std::to_string(n));
        ASSERT_EQ(::mkdir(folder.c_str(), 0777), 0);
        const Generated g = Generate(rng, folder);
        for (const std::string& arg : g.args)
            lines[n] += " '" + arg + "'";
        SCOPED_TRACE(reproduce + ", case " + std::to_string(n) + ":" + lines[n]);

        std::vector<std::string> checkArgs = g.args;
        checkArgs.insert(checkArgs.begin(), "--check");
        const Result check = RunConverter(checkArgs, folder);
        const Result run = RunConverter(g.args, folder);
        ASSERT_EQ(check.exitCode, run.exitCode) << "check:\n" << check.err << "run:\n" << run.err;
        const std::string& output = g.args[g.args.size() - g.sources.size() - 2];
        if (run.exitCode != 0) {
            EXPECT_FALSE(testfiles::Exists(folder + '/' + output));
            EXPECT_FALSE(testfiles::Exists(folder + "/" + (g.data.empty() ? "data.c" : g.data)));
            continue;
        }
        const std::string header = ReadFile(folder + '/' + output);
        const std::vector<std::string> arrays = g.data.empty() ? Arrays(header) : DeclaredArrays(header);
        ASSERT_EQ(arrays.size(), g.sources.size());
        WriteFile(folder + "/check.c", Checker(n, output, arrays, g.sources));
        written.push_back(n);
        if (!g.data.empty())
            split[n] = g.data;
    }
    std::string files = "main.c";
    for (const unsigned long n : written)
        files += " case" + std::to_string(n) + "/check.c";
    for (const auto& [n, data] : split) {
        // The syntax checks read C, not assembler.
        if (data == "data.c")
            files += " case" + std::to_string(n) + "/data.c";
    }
    WriteFile(root / "main.c", MainFile(written));
    for (const auto& compiler : kCompilers) {
        const std::string flags
            = std::string(compiler.command) + " -Wall -Wextra -pedantic -Werror -Wno-overlength-strings ";
        std::string command = "cd '" + root.path() + "' && rm -f log";
        if (compiler.link) {
            // The data of a split case is defined with external linkage: each
            // case is one object that shows only its checker, so that cases
            // of one header name do not meet in the program.
            std::string linked = "main.c", objects;
            for (const unsigned long n : written) {
                const std::string c = "case" + std::to_string(n) + "/";
                const auto data = split.find(n);
                if (data == split.end()) {
                    linked += " " + c + "check.c";
                    continue;
                }
                command += " && " + flags + "-r -nostdlib " + c + "check.c -x none " + c + data->second + " -o " + c
                    + "case.o >>log 2>&1 && objcopy --keep-global-symbol=orvane_case_" + std::to_string(n) + " " + c
                    + "case.o";
                objects += " " + c + "case.o";
            }
            command += " && " + flags + linked + " -x none" + objects
                + " -ldeflate -o check >>log 2>&1 && ./check >>log 2>&1";
        } else {
            command += " && " + flags + "-fsyntax-only " + files + " >log 2>&1";
        }
        if (std::system(command.c_str()) == 0)
            continue;
        // The cases the compiler or the program names, with their arguments.
        const std::string log = ReadFile(root / "log");
        std::string named;
        for (const unsigned long n : written) {
            const std::string id = std::to_string(n);
            if (log.find("case" + id + "/") != std::string::npos || log.find("case " + id + ":") != std::string::npos)
                named += "case " + id + ":" + lines[n] + "\n";
        }
        ADD_FAILURE() << reproduce << ": " << compiler.command << "\n" << named << log.substr(0, 20000);
    }
    // The generator must keep producing headers to compile, not only refusals.
    EXPECT_GT(written.size(), cases / 4);
    std::printf("%zu of %lu cases written and compiled (%s)\n", written.size(), cases, reproduce.c_str());
}

}  // namespace
