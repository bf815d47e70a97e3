#pragma once
// The icon table's icons as Qt draws them. Built-in files are Qt resources
// under ":/".

#include "platform/qt/qt_backend.h"

#include <QIcon>

namespace platform {

// Every image of icon `id` in the table; an empty icon when it has none.
QIcon LoadIcon(int id);

}  // namespace platform
