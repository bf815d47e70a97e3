#pragma once
// The program's icons: the application's (IDR_MAINFRAME) at 48, 32 and 16
// pixels and the document type's (IDR_ORVANE_TYPE) at 32 and 16.

#include <QIcon>

namespace res {

QIcon AppIcon();
QIcon DocumentIcon();

}  // namespace res
