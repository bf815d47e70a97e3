#pragma once
// Dialog templates: controls placed in dialog units, which scale with the
// template's font, so that a form keeps its proportions with whatever font
// stands in for the one it was laid out with. Data that every backend
// builds its dialogs from.

#include "platform/geometry.h"

#include <string>
#include <vector>

namespace platform {

enum class ControlKind {
    Label,          // text at the top left, one line
    Icon,           // the item's icon at its natural size
    ListBox,        // CListBox: single selection, not sorted
    PushButton,
    DefaultButton,  // the button that Enter presses in a dialog
    Edit,           // one line, scrolls sideways
};

struct DialogItem {
    ControlKind kind = ControlKind::Label;
    int id = 0;        // the control's id (DialogControl); 0 for labels nothing addresses
    std::string text;  // UTF-8
    Rect rect;         // dialog units
    bool sunken = false;
    int iconId = 0;    // for ControlKind::Icon: the icon table's id
};

struct DialogTemplate {
    Size size;  // dialog units
    std::string caption;
    std::string fontFamily;
    int fontPoints = 0;
    std::vector<DialogItem> items;  // also the tab order
};

}  // namespace platform
