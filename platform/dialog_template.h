#pragma once
// Dialog templates: controls placed in dialog units, which scale with the
// template's font, so that a form keeps its proportions with whatever font
// stands in for the one it was laid out with.

#include <QIcon>
#include <QRect>
#include <QSize>

#include <string>
#include <vector>

class QWidget;

namespace platform {

// Pixels per 4 horizontal and per 8 vertical dialog units.
struct DialogBaseUnits {
    int x = 0;
    int y = 0;
    bool operator==(const DialogBaseUnits&) const = default;
};

// The base units of `font`: the average width of the Latin letters, rounded
// the way the classic desktop computes it, and the font's height.
DialogBaseUnits BaseUnitsOf(const QFont& font);

// `dlu` (x, y, width, height in dialog units) in pixels; each of the four
// values is scaled on its own and rounded to the nearest pixel.
QRect MapDialogRect(const QRect& dlu, DialogBaseUnits units);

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
    QRect rect;        // dialog units
    bool sunken = false;
    QIcon icon;        // for ControlKind::Icon
};

struct DialogTemplate {
    QSize size;  // dialog units
    std::string caption;
    std::string fontFamily;
    int fontPoints = 0;
    std::vector<DialogItem> items;  // also the tab order
};

// Gives `parent` the template's font and fixed size and creates its controls
// as children, in template order; returns them in that order.
std::vector<QWidget*> CreateDialogControls(QWidget* parent, const DialogTemplate& dialog);

// The control that CreateDialogControls made under `parent` for the item with
// `id`; nullptr when there is none, or when it is not a `T`.
QWidget* DialogControl(const QWidget* parent, int id);
template <class T>
T* DialogControl(const QWidget* parent, int id)
{
    return dynamic_cast<T*>(DialogControl(parent, id));
}

}  // namespace platform
