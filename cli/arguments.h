#pragma once
// The command line of orvane-convert.

#include <optional>
#include <string>
#include <vector>

namespace cli {

struct Arguments {
    enum class Mode {
        Help,     // --help: print the usage
        Sources,  // --output HEADER SOURCE...: convert the listed files
        Project,  // [PROJECT]: convert the list of a project file
        List,     // --list PROJECT: print the project's list
    };
    Mode mode = Mode::Project;
    std::string baseDir;                  // Sources: empty (the current folder) or ending with '/'
    std::string output;                   // Sources: the header as typed
    std::vector<std::string> sources;     // Sources: as typed, at most ten
    std::string project = "setting.orvd"; // Project, List
    std::optional<std::string> depFile;   // Sources, Project
};

// Parses the arguments after the program name. On a usage error returns no
// result and sets `error` to a one-line reason.
std::optional<Arguments> ParseArguments(const std::vector<std::string>& args, std::string& error);

// The usage text, ending with a line feed.
const char* UsageText();

}  // namespace cli
