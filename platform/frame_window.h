#pragma once
// The frame window base: a main window that holds one view as its client,
// shows its document's title in the caption, asks the document's save prompt
// before it closes, and carries out commands by id from its menu, its
// toolbar and its accelerator keys.

#include "platform/accelerators.h"
#include "platform/commands.h"
#include "platform/controls.h"
#include "platform/frame_resources.h"

#include <QMainWindow>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class QLabel;
class QScrollArea;
class QStyle;
class QTimer;

namespace platform {

class AcceleratorTable;
class CDocument;
class CView;

class CFrameWnd : public QMainWindow {
    Q_OBJECT

public:
    explicit CFrameWnd(QWidget* parent = nullptr);
    ~CFrameWnd() override;

    // Commands. Every menu item and toolbar button of a command shares one
    // action, enabled and checked as the command table says.
    CommandTable& Commands() { return m_commands; }
    // The action of command `id`; nullptr when no menu item or button has it.
    QAction* Action(int id) const;
    // The popup menu that holds the item of command `id`; nullptr when none.
    QMenu* MenuOf(int id) const;
    // Carries out `id` when it is enabled, as its menu item, button or key
    // would; returns whether it ran.
    bool OnCommand(int id);
    // Brings every action's enabled and checked state up to date. Runs by
    // itself when bindings change, a command ran or a menu opens.
    void UpdateCommandUI();

    // The caption's buttons: system menu, minimize and close, without the
    // maximize box of a window whose size is fixed.
    void RemoveMaximizeBox();
    // The icon of the caption and the task bar: icon `iconId` of the table.
    void SetIcon(int iconId);

    // Building the frame from its resources, once each.
    void LoadMenu(const std::vector<MenuItem>& menu);
    // Docked at the top; movable to any edge or floating.
    CWnd LoadToolBar(const ToolBarResource& toolbar);
    // The status bar's panes: id 0 is the stretching message pane, every
    // other id an indicator pane as wide as its string. The lock-key
    // indicators show their string while the key is on, else nothing.
    CWnd SetIndicators(const std::vector<int>& ids);
    void LoadAccelTable(std::vector<Accelerator> table);
    // The text of status pane `index`; empty when there is no such pane.
    QString PaneText(int index) const;

    // The view becomes the client (the frame owns it) and gets the active
    // document, now or when one is set.
    void SetActiveView(CView* view);
    CView* GetActiveView() const { return m_pActiveView; }
    // The caption follows this document's title from now on. The document
    // must outlive the frame or be replaced first.
    void SetActiveDocument(CDocument* document);
    CDocument* GetActiveDocument() const { return m_pDocument; }

    // The caption reads the frame title, " - " and the document's title; the
    // frame title alone while there is no document.
    void SetFrameTitle(const std::string& title);
    void UpdateFrameTitle();

    // Runs the view's initial update, then shows and activates the frame;
    // the view takes the focus unless one of its controls has it.
    void InitialUpdateFrame();

    // Fixes the frame's size so that the client area shows the whole view,
    // with the bars where they are now. The user cannot resize the frame.
    void ResizeToFitView();

signals:
    // Files dropped on the frame, as locale-encoded full paths. While nothing
    // is connected the frame takes no drops.
    void filesDropped(const std::vector<std::string>& files);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // No context menu of bars: the View menu is the one place to toggle them.
    QMenu* createPopupMenu() override;

private:
    bool TakesDrops() const;
    QAction* CommandAction(int id);
    void AddMenuItems(QMenu* menu, const std::vector<MenuItem>& items);
    QLabel* MessagePane() const;
    // The prompt in the message pane; the idle text when `prompt` is empty.
    void ShowMessage(const QString& prompt);
    void UpdateIndicators();

    CommandTable m_commands;
    std::map<int, QAction*> m_actions;
    QScrollArea* m_host;
    std::unique_ptr<QStyle> m_menuStyle;
    CView* m_pActiveView = nullptr;
    CDocument* m_pDocument = nullptr;
    std::string m_strTitle;
    QString m_idleMessage;
    std::vector<std::pair<int, QLabel*>> m_panes;  // pane 0 is the message pane
    QTimer* m_lockKeyTimer = nullptr;
    AcceleratorTable* m_accelerators = nullptr;
    std::set<QObject*> m_buttonsWithoutPrompt;
};

}  // namespace platform
