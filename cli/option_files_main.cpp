// orvane-option-files check|write SOURCE_DIR: compares the files of the tree
// that are made from orvane-convert's option table with what the table
// gives, or writes them. `check` exits 1 and names each file that differs.

#include "cli/option_files.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace {

std::string Read(const std::string& path)
{
    // A file that cannot be opened reads as an empty string, so a missing file counts as one that
    // differs. Binary mode keeps line ends as they are.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Write(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing here brings a failed write of buffered bytes into the result; the destructor would
    // drop that error.
    return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || (std::string_view(argv[1]) != "check" && std::string_view(argv[1]) != "write")) {
        std::fprintf(stderr, "usage: orvane-option-files check|write SOURCE_DIR\n");
        return 2;
    }
    const bool write = std::string_view(argv[1]) == "write";
    const std::string root = std::string(argv[2]) + "/";
    const std::string manPath = root + "dist/man/orvane-convert.1.scd";
    const std::string page = Read(manPath);
    const struct {
        std::string path, wanted;
    } files[] = {
        {.path = manPath, .wanted = cli::WithManOptions(page)},
        {.path = root + "dist/bash-completion/orvane-convert", .wanted = cli::BashCompletion()},
        {.path = root + "cmake/OrvaneOptions.cmake", .wanted = cli::CMakeOptions()},
    };
    // This has to come before the loop: without the markers WithManOptions returns the page
    // unchanged, and the comparison would find the manual up to date. Nothing has been written yet
    // at this point.
    if (cli::ManOptionsOf(page).empty()) {
        std::fprintf(stderr, "%s: no OPTIONS section ending with *--*\n", manPath.c_str());
        return 1;
    }
    int status = 0;
    for (const auto& file : files) {
        // A file that already matches is left alone in `write` mode too, so its modification time
        // stays.
        if (Read(file.path) == file.wanted)
            continue;
        if (write && Write(file.path, file.wanted)) {
            std::printf("wrote %s\n", file.path.c_str());
            continue;
        }
        std::fprintf(stderr, "%s %s the option table (cli/option_table.cpp); run `orvane-option-files write %s`\n",
                     file.path.c_str(), write ? "could not be written from" : "differs from", argv[2]);
        // The loop goes on after a failure, so one run names all the files concerned.
        status = 1;
    }
    return status;
}
