#pragma once
// A window's commands declared once each: where a command shows in the menu
// bar and on the toolbar, and which keys run it. The menu, the toolbar and
// the accelerator table are built from that one list; the prompt and tip of
// a command come from the string table under its id.

#include "platform/accelerators.h"
#include "platform/frame_resources.h"
#include "platform/geometry.h"
#include "platform/keys.h"


#include <string>
#include <vector>

namespace platform {

struct CommandDef {
    int id = 0;
    // The menu bar's popup that holds the item (UTF-8); the popups appear in
    // the order of their first command. Empty: the command has no menu item.
    std::string popup{};
    std::string menuText{};  // UTF-8; a tab separates the name from its shortcut text
    bool grayed = false;
    bool menuSeparatorBefore = false;
    // The button image as XPM data; nullptr: the command has no button.
    // Buttons follow the order of the list.
    const char* const* image = nullptr;
    bool toolbarSeparatorBefore = false;
    std::vector<KeyStroke> keys{};  // accelerator keys
};

// The menu bar: one popup per distinct `popup`, its items in list order.
std::vector<MenuItem> BuildMenu(const std::vector<CommandDef>& commands);
// The toolbar of the commands that have an image, each `imageSize`.
ToolBarResource BuildToolBar(const std::vector<CommandDef>& commands, Size imageSize);
// Every key of every command.
std::vector<Accelerator> BuildAccelerators(const std::vector<CommandDef>& commands);

}  // namespace platform
