#pragma once
// The application's icon (IDR_MAINFRAME) at 48, 32 and 16 pixels: the
// frame's and the About box's. The document type's icon
// (icons/application-x-orvane-*.png) is the desktop's only: a copied
// executable installs both for its own desktop entry and MIME type.

#include "platform/shell_registration.h"

#include <QIcon>

#include <vector>

namespace res {

QIcon AppIcon();

// Every built-in icon file with its place in the hicolor theme:
// <size>x<size>/apps/orvane.png and <size>x<size>/mimetypes/application-x-orvane.png.
std::vector<platform::ShellIcon> ShellIcons();

}  // namespace res
