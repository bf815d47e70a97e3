#pragma once
// The frame window base: a main window that holds one view as its client,
// shows its document's title in the caption, asks the document's save prompt
// before it closes, and carries out commands by id from its menu, its
// toolbar and its accelerator keys. The window itself is the backend's.

#include "platform/commands.h"
#include "platform/controls.h"
#include "platform/frame_resources.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class CDocument;
class CView;
// A backend's frame window; only the backend looks inside.
class FrameWindow;

class CFrameWnd {
public:
    CFrameWnd();
    virtual ~CFrameWnd();
    CFrameWnd(const CFrameWnd&) = delete;
    CFrameWnd& operator=(const CFrameWnd&) = delete;

    // Commands. Every menu item and toolbar button of a command shares one
    // state, enabled and checked as the command table says.
    CommandTable& Commands() { return m_commands; }
    // Carries out `id` when it is enabled, as its menu item, button or key
    // would; returns whether it ran.
    bool OnCommand(int id);
    // Brings every item's and button's enabled and checked state up to date.
    // Runs by itself when bindings change, a command ran or a menu opens.
    void UpdateCommandUI();

    // The caption's buttons: system menu, minimize and close, without the
    // maximize box of a window whose size is fixed.
    void RemoveMaximizeBox();
    // The icon of the caption and the task bar: icon `iconId` of the table.
    void SetIcon(int iconId);

    // Building the frame from its resources, once each. The menu and the
    // accelerator table are resources by id (platform/resources.h); an id
    // with none leaves the frame without.
    void LoadMenu(int menuId);
    // Docked at the top; movable to any edge or floating where the system's
    // bars can.
    CWnd LoadToolBar(const ToolBarResource& toolbar);
    // The status bar's panes: id 0 is the stretching message pane, every
    // other id an indicator pane as wide as its string. The lock-key
    // indicators show their string while the key is on, else nothing.
    CWnd SetIndicators(const std::vector<int>& ids);
    void LoadAccelTable(int tableId);
    // The text of status pane `index` (UTF-8); empty when there is no such pane.
    std::string PaneText(int index) const;

    // Runs `handler` each time the popup menu that holds command `id` is
    // about to open, after the commands' states are brought up to date.
    void OnMenuPopup(int id, std::function<void()> handler);
    // The menu items of commands `firstId`, `firstId` + 1, ...: one for each
    // of `texts` (in the locale's encoding, as file names are), in order,
    // after the first; the first item keeps the text it was loaded with while
    // `texts` is empty or its first text is.
    void SetMenuItems(int firstId, const std::vector<std::string>& texts);

    // The view becomes the client; the frame owns it and gives it the active
    // document, now or when one is set.
    void SetActiveView(CView* view);
    CView* GetActiveView() const { return m_pActiveView.get(); }
    // The caption follows this document's title from now on. The document
    // must outlive the frame or be replaced first.
    void SetActiveDocument(CDocument* document);
    CDocument* GetActiveDocument() const { return m_pDocument; }

    // The caption reads the frame title, " - " and the document's title; the
    // frame title alone while there is no document.
    void SetFrameTitle(const std::string& title);
    void UpdateFrameTitle();
    // The caption as shown (UTF-8).
    std::string GetWindowText() const;

    // Runs the view's initial update, then shows and activates the frame;
    // the view takes the focus unless one of its controls has it.
    void InitialUpdateFrame();
    void ShowWindow(bool show);
    bool IsWindowVisible() const;
    // Brings the frame to the front and makes it the active window.
    void ActivateFrame();
    // Closes the frame as its close box does: after the save prompt, which
    // may keep it open. Gives whether it closed.
    bool Close();

    // Fixes the frame's size so that the client area shows the whole view,
    // with the bars where they are now. The user cannot resize the frame.
    void ResizeToFitView();

    // Files dropped on the frame, as full paths in the locale's encoding, go
    // to `handler`. Without one the frame takes no drops.
    void OnDropFiles(std::function<void(const std::vector<std::string>& files)> handler);

    FrameWindow* GetSafeHwnd() const { return m_window.get(); }

private:
    friend class FrameWindow;

    // The caption's text from the frame title and the document's title.
    std::string Caption() const;
    // What the frame asked of others, taken back before it goes: the
    // document's title (the document may outlive the frame) and the
    // command table's calls.
    void Disconnect();
    // The view takes the focus unless one of its controls has it.
    void FocusView();

    CommandTable m_commands;
    std::unique_ptr<CView> m_pActiveView;
    CDocument* m_pDocument = nullptr;
    std::string m_strTitle;
    std::function<void(const std::vector<std::string>&)> m_dropHandler;
    std::unique_ptr<FrameWindow> m_window;
};

}  // namespace platform
