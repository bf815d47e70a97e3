#pragma once
// What a frame window is built from: its menu and its toolbar, described as
// data so that the application keeps them with its other resources.

#include <QPixmap>
#include <QSize>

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
    QSize imageSize;
    std::vector<int> buttons;  // command ids in slot order; 0 is a separator
    QPixmap bitmap;            // the buttons' images side by side, separators have none
};

}  // namespace platform
