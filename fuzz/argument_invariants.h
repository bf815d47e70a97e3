#pragma once
// What every parsed command line keeps, read from the option table: for the
// fuzz target, and for the tests that hold it to valid command lines.

#include "cli/arguments.h"

namespace cli {

// The first rule that `args` breaks, in words, or null when it keeps them
// all: each option in effect goes with the form and has what it needs; one
// that answers at once or stands alone comes with no other; a form that
// writes an assembler source has --source; values are what their rules give.
const char* BrokenInvariant(const Arguments& args);

}  // namespace cli
