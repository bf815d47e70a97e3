#pragma once
// Control handles over Qt widgets: a bound handle's native control is the
// widget that the dialog template made.

#include "platform/controls.h"
#include "platform/qt/qt_backend.h"

class QWidget;

namespace platform {

inline NativeControl* ToNative(QWidget* widget)
{
    return reinterpret_cast<NativeControl*>(widget);
}

inline QWidget* ToWidget(NativeControl* control)
{
    return reinterpret_cast<QWidget*>(control);
}

}  // namespace platform
