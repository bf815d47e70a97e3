#include "platform/qt/accelerator_table.h"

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

KeyStroke AcceleratorTable::StrokeOf(const QKeyEvent& event)
{
    struct Named {
        int qt;
        int vk;
    };
    static constexpr Named kNamed[] = {
        {.qt = Qt::Key_Backspace, .vk = vk::kBack},
        {.qt = Qt::Key_Insert, .vk = vk::kInsert},
        {.qt = Qt::Key_Delete, .vk = vk::kDelete},
        {.qt = Qt::Key_F6, .vk = vk::kF6},
    };
    // The keypad flag only says where the key sits; Shift+Insert is the same
    // command from either block. Meta has no modifier bit, so it matches
    // nothing.
    const Qt::KeyboardModifiers mods = event.modifiers();
    if (mods & Qt::MetaModifier)
        return {};
    KeyStroke stroke;
    stroke.modifiers = ((mods & Qt::ShiftModifier) ? kShift : 0u) | ((mods & Qt::ControlModifier) ? kCtrl : 0u) |
                       ((mods & Qt::AltModifier) ? kAlt : 0u);
    const int key = event.key();
    // Letters and digits share their codes with the virtual keys.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        stroke.key = key;
    for (const Named& n : kNamed) {
        if (n.qt == key)
            stroke.key = n.vk;
    }
    return stroke;
}

int AcceleratorTable::CommandFor(const QKeyEvent& event) const
{
    const KeyStroke keys = StrokeOf(event);
    if (keys.key == 0)
        return 0;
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
