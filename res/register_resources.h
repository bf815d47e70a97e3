#pragma once
// The program's resources made the platform's: the string table and the
// icons. Once, at start-up, before any window is made.

namespace res {

void RegisterResources();

}  // namespace res
