#pragma once
// Resources by id: icons, dialog templates, menus and accelerator tables.
// The application registers its tables once at start-up. The Qt backend
// builds its windows from them; the Windows backend loads the dialogs, menus
// and accelerator tables the executable holds (made from the same data when
// it was built) and reads no table for them.

#include "platform/accelerators.h"
#include "platform/dialog_template.h"
#include "platform/frame_resources.h"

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

// The dialogs, menus and accelerator tables by id: each lookup gives
// nothing for an id it does not know; a null lookup knows none.
struct ResourceTable {
    std::optional<DialogTemplate> (*dialog)(int id) = nullptr;
    std::optional<std::vector<MenuItem>> (*menu)(int id) = nullptr;
    std::optional<std::vector<Accelerator>> (*accelerators)(int id) = nullptr;
};

// Installs `table` (replacing an earlier one).
void SetResourceTable(const ResourceTable& table);

// What the installed table holds under `id`; nothing when it holds none.
std::optional<DialogTemplate> FindDialogTemplate(int id);
std::optional<std::vector<MenuItem>> FindMenuBar(int id);
std::optional<std::vector<Accelerator>> FindAcceleratorTable(int id);

}  // namespace platform
