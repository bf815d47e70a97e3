#pragma once
// Dialog templates as Qt widgets: dialog units in pixels, and the template's
// controls made as children of a widget.

#include "platform/dialog_template.h"
#include "platform/qt/qt_backend.h"

#include <QRect>

#include <vector>

class QFont;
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
QRect MapDialogRect(const Rect& dlu, DialogBaseUnits units);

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
