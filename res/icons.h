#pragma once
// The application's icon (IDR_MAINFRAME) at 48, 32 and 16 pixels: the
// frame's and the About box's. The document type's icon (IDR_ORVANE_TYPE,
// icons/application-x-orvane-*.png) is only installed for the desktop.

#include <QIcon>

namespace res {

QIcon AppIcon();

}  // namespace res
