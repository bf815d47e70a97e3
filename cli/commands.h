#pragma once
// What orvane-convert does for each form of its command line. Each returns
// the process's exit code: 0 on success, 1 after printing the product's own
// message to stderr.

#include "cli/arguments.h"

namespace cli {

// Converts the sources named on the command line (Mode::Sources).
int ConvertSources(const Arguments& args);

// Loads the project and converts its list (Mode::Project).
int ConvertProject(const Arguments& args);

// Prints the project's header and sources as stored (Mode::List).
int ListProject(const Arguments& args);

}  // namespace cli
