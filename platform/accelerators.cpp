#include "platform/accelerators.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace platform {

AcceleratorTable::AcceleratorTable(QWidget* window, std::vector<Accelerator> table, std::function<void(int)> dispatch)
    : QObject(window), m_window(window), m_table(std::move(table)), m_dispatch(std::move(dispatch))
{
    // On the application, not the window: key events go to the focused
    // child first, and a child such as a line edit would act on them.
    QCoreApplication::instance()->installEventFilter(this);
}

AcceleratorTable::~AcceleratorTable()
{
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeEventFilter(this);
}

int AcceleratorTable::CommandFor(const QKeyEvent& event) const
{
    // The keypad flag only says where the key sits; Shift+Insert is the same
    // command from either block.
    const Qt::KeyboardModifiers modifiers =
        event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const QKeyCombination keys(modifiers, static_cast<Qt::Key>(event.key()));
    for (const auto& a : m_table) {
        if (a.keys == keys)
            return a.command;
    }
    return 0;
}

bool AcceleratorTable::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return false;
    if (!watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != m_window)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const int command = CommandFor(*key);
    if (command == 0)
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Claimed, so that no shortcut of Qt's takes the key; the key press
        // that follows comes through here.
        key->accept();
        return true;
    }
    m_dispatch(command);
    return true;
}

}  // namespace platform
