#pragma once
// --check: what would keep the header from compiling, found before writing it.

#include "cli/job.h"

namespace cli {

// Prints "orvane-convert: FILE: problem" on stderr for each problem of `job`
// in the chosen form: an identifier that is not a C identifier (exact form),
// two arrays with one identifier, a source that is missing or not a regular
// file, and bytes above 127 that C++ rejects in `const char` (exact form).
// Converts nothing. Gives 1 when there was a problem, else 0.
int CheckJob(const Job& job, bool cForm);

}  // namespace cli
