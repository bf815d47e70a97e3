#pragma once
// A window's accelerator table. Its keys are tried before the focused
// widget's own key handling: a key of the table carries out its command when
// that command is enabled and is consumed either way, so that a table key
// never reaches a control (Ctrl+C in a line edit copies nothing when Copy is
// disabled).

#include <QKeyCombination>
#include <QObject>

#include <functional>
#include <vector>

class QKeyEvent;
class QWidget;

namespace platform {

struct Accelerator {
    QKeyCombination keys;  // Shift, Ctrl, Alt and Meta must match exactly
    int command = 0;
};

class AcceleratorTable : public QObject {
public:
    // Watches the key presses of `window` and its children (not those of
    // other windows such as dialogs and menus) and hands the command of a
    // table key to `dispatch`, which runs it when it is enabled.
    AcceleratorTable(QWidget* window, std::vector<Accelerator> table, std::function<void(int)> dispatch);
    ~AcceleratorTable() override;

    // The command of the key press `event`; 0 when it is not in the table.
    int CommandFor(const QKeyEvent& event) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    std::vector<Accelerator> m_table;
    std::function<void(int)> m_dispatch;
};

}  // namespace platform
