#pragma once
// The Qt windows behind the frame and view classes: a QMainWindow for the
// frame and a QWidget for the view. Tests reach the widgets through these.

#include "platform/frame_window.h"
#include "platform/qt/qt_backend.h"
#include "platform/view.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QScrollArea;
class QStyle;
class QTimer;

namespace platform {

class AcceleratorTable;

class FrameWindow : public QMainWindow {
public:
    explicit FrameWindow(CFrameWnd& frame);
    ~FrameWindow() override;

    CFrameWnd& Frame() const { return m_frame; }
    // The action of command `id`; nullptr when no menu item or button has it.
    QAction* Action(int id) const;
    // The popup menu that holds the item of command `id`; nullptr when none.
    QMenu* MenuOf(int id) const;
    QAction* CommandAction(int id);
    void AddMenuItems(QMenu* menu, const std::vector<MenuItem>& items);
    QMenu* AddPopup(QMenu* parent, const std::string& text);
    QLabel* MessagePane() const;
    // The prompt in the message pane; the idle text when `prompt` is empty.
    void ShowMessage(const QString& prompt);
    void UpdateIndicators();
    void SetMenuItems(int firstId, const std::vector<std::string>& texts);
    void HostView(QWidget* view);
    QWidget* HostedView() const;

    std::map<int, QAction*> m_actions;
    QString m_idleMessage;
    std::vector<std::pair<int, QLabel*>> m_panes;  // pane 0 is the message pane
    QTimer* m_lockKeyTimer = nullptr;
    AcceleratorTable* m_accelerators = nullptr;
    std::set<QObject*> m_buttonsWithoutPrompt;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // No context menu of bars: the View menu is the one place to toggle them.
    QMenu* createPopupMenu() override;

private:
    CFrameWnd& m_frame;
    QScrollArea* m_host;
    std::unique_ptr<QStyle> m_menuStyle;
    // The items SetMenuItems added, and the first item's own text.
    std::vector<QPointer<QAction>> m_addedItems;
    QString m_placeholderText;
};

class ViewWindow : public QWidget {};

// The widgets of a frame and a view.
inline FrameWindow* QtWindow(const CFrameWnd& frame)
{
    return frame.GetSafeHwnd();
}
inline ViewWindow* QtWindow(const CView& view)
{
    return view.GetSafeHwnd();
}

}  // namespace platform
