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
    std::string text{};  // UTF-8
    Rect rect;         // dialog units
    bool sunken = false;
    int iconId = 0;    // for ControlKind::Icon: the icon table's id
};

enum class DialogKind {
    Child,  // a form view's page: no caption, no frame
    Modal,  // a dialog box with a caption and a close box
};

struct DialogTemplate {
    DialogKind kind = DialogKind::Modal;
    Size size;  // dialog units
    std::string caption{};
    // The font the layout was made with, as Windows names it (UTF-8). A
    // system without it takes a stand-in of the same metrics.
    std::string fontFamily;
    int fontPoints = 0;
    int fontWeight = 0;   // 0: the system's default weight
    int fontCharset = 1;  // DEFAULT_CHARSET; 128 is SHIFTJIS_CHARSET
    std::vector<DialogItem> items;  // also the tab order
};

}  // namespace platform
