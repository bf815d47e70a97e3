#pragma once
// The accelerator table over Qt's key events.

#include "platform/accelerators.h"
#include "platform/qt/qt_backend.h"

#include <QObject>

#include <functional>
#include <vector>

class QKeyEvent;
class QWidget;

namespace platform {

class AcceleratorTable : public QObject {
public:
    // Watches the key presses of `window` and its children (not those of
    // other windows such as dialogs and menus) and hands the command of a
    // table key to `dispatch`, which runs it when it is enabled.
    AcceleratorTable(QWidget* window, std::vector<Accelerator> table, std::function<void(int)> dispatch);
    ~AcceleratorTable() override;

    // The command of the key press `event`; 0 when it is not in the table.
    int CommandFor(const QKeyEvent& event) const;
    // `event` as the table names keys; a key 0 for keys it cannot name.
    static KeyStroke StrokeOf(const QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    std::vector<Accelerator> m_table;
    std::function<void(int)> m_dispatch;
};

}  // namespace platform
