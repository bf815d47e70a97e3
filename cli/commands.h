#pragma once
// What orvane-convert does for each form of its command line. Each returns
// the process's exit code: 0 on success, 1 after printing the product's own
// message to stderr, 2 after a usage error. Every line on stderr starts with
// "orvane-convert: ".

#include "cli/arguments.h"

#include <string>

namespace cli {

// Prints the reason and where to find the usage on stderr; gives 2.
int UsageError(const std::string& reason);

// Prints `text` on stdout (--help, --version). A text that did not arrive,
// such as on a full disk, is a failure.
int PrintText(const std::string& text);

// Converts the sources named on the command line (Mode::Sources).
int ConvertSources(const Arguments& args);

// Loads the project and converts its list (Mode::Project).
int ConvertProject(const Arguments& args);

// Prints the project's header and sources as stored (Mode::List).
int ListProject(const Arguments& args);

}  // namespace cli
