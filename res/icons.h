#pragma once
// The icons: the application's (IDR_MAINFRAME) at 48, 32 and 16 pixels, the
// frame's and the About box's, and the document type's (IDR_ORVANETYPE) at
// 32 and 16, which the desktop shows for `.orvd` files.

#include "platform/resources.h"
#include "platform/shell_registration.h"

#include <vector>

namespace res {

std::vector<platform::IconFile> Icons();

// Every icon image with its place in the hicolor theme:
// <size>x<size>/apps/orvane.png and <size>x<size>/mimetypes/application-x-orvane.png.
std::vector<platform::ShellIcon> ShellIcons();

}  // namespace res
