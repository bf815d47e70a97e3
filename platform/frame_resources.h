#pragma once
// What a frame window is built from: its menu and its toolbar, described as
// data so that the application keeps them with its other resources.

#include "platform/geometry.h"

#include <string>
#include <vector>

namespace platform {

// A menu item, a separator (no id, no text) or a popup (items not empty).
struct MenuItem {
    int id = 0;
    std::string text;  // UTF-8; a tab separates the name from its shortcut text
    bool grayed = false;
    std::vector<MenuItem> items;
};

struct ToolBarResource {
    Size imageSize;
    std::vector<int> buttons;  // command ids in slot order; 0 is a separator
    // The buttons' images as XPM data, one for each button in order;
    // separators have none.
    std::vector<const char* const*> images;
};

}  // namespace platform
