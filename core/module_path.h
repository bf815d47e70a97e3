#pragma once
// Where the running executable lives. Orvane keeps its files beside the
// executable, and the desktop registration names it; neither needs Orvane's
// path rules, so this stands apart from them.

#include <string>

namespace core {

// Full path of the running executable (from /proc/self/exe); empty when it
// cannot be read.
std::string GetModulePath();

// The folder of the running executable, ending with '/'; empty when unknown.
std::string GetBaseDirectory();

}  // namespace core
