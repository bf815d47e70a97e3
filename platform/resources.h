#pragma once
// Files built into the executable, such as icons. The application registers
// its icon table once at start-up; the frame, dialogs and the desktop
// registration read from it.

#include <optional>
#include <string>
#include <vector>

namespace platform {

// One image of an icon: `name` is the built-in file (a PNG image) that
// holds it at `size` pixels square.
struct IconFile {
    int id = 0;
    int size = 0;
    std::string name;
};

// Installs `icons` as the icon table (replacing an earlier one).
void SetIconTable(std::vector<IconFile> icons);
const std::vector<IconFile>& IconTable();

// The bytes of built-in file `name`; nothing when there is no such file.
std::optional<std::string> ReadResourceFile(const std::string& name);

}  // namespace platform
