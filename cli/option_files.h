#pragma once
// The files made from the option table that the tree keeps: the manual's
// OPTIONS section (dist/man/orvane-convert.1.scd), the bash completion
// (dist/bash-completion/orvane-convert) and the CMake module's keywords and
// value checks (cmake/OrvaneOptions.cmake).

#include <string>

namespace cli {

// The manual's OPTIONS up to "*--*", the entry that ends them, in scdoc.
std::string ManOptions();

// The whole bash completion script.
std::string BashCompletion();

// The whole CMake file that cmake/OrvaneHeader.cmake includes.
std::string CMakeOptions();

// The OPTIONS part of a manual page `page`, as ManOptions() gives it, or
// empty when the page has no such part.
std::string ManOptionsOf(const std::string& page);

// `page` with its OPTIONS part replaced by ManOptions().
std::string WithManOptions(const std::string& page);

}  // namespace cli
