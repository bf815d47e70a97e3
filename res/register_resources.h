#pragma once
// The program's resources made the platform's: the string table, the
// dialogs, menus and accelerator tables, and the icons. Once, at start-up,
// before any window is made.

namespace res {

void RegisterResources();

}  // namespace res
