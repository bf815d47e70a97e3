/*
 * Shows the wait cursor for an object's lifetime, or does nothing without a GUI application.
 */
#include "platform/qt/qt_backend.h"
#include "platform/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform {

WaitCursor::WaitCursor() : shown_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
{
    if (shown_)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    // Qt stacks override cursors, so each one set needs its own restore.
    if (shown_)
        QGuiApplication::restoreOverrideCursor();
}

}  // namespace platform
