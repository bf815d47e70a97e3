#pragma once
// What orvane-convert says on stderr: every line starts with its name.

#include <string>

namespace cli {

// Prints "orvane-convert: MESSAGE" and gives the exit status of a failure, 1.
int Fail(const std::string& message);

}  // namespace cli
