#pragma once
// The resource script of orvane.exe's dialogs, menus, accelerator tables
// and strings, written from the same tables the Qt backend builds its windows
// from, so that both systems show one program. The script is kept beside this
// file (orvane_resources.rc, which windres compiles); a test checks that it
// is what this function writes.

#include <string>

namespace res {

// The script's text: UTF-8, with the code page pragma that tells windres so,
// Japanese as the resources' language, ids as numbers.
std::string WindowsResourceScript();

}  // namespace res
