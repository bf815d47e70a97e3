/*
 * Implements the main frame in two halves: CFrameWnd, which the program calls, and FrameWindow,
 * the Qt main window it owns. Menus and toolbar share one QAction per command id, so a state set
 * by UpdateCommandUI shows in both, and a triggered action goes to CFrameWnd::OnCommand. Prompts
 * arrive as status tip events and are written to the message pane, which is the first status bar
 * pane if that is a separator. The view's widget sits in a scroll area but belongs to the view, so
 * it must be taken out before either of them is destroyed.
 */
#include "platform/document.h"
#include "platform/frame_window.h"
#include "platform/framework_ids.h"
#include "platform/lock_keys.h"
#include "platform/qt/accelerator_table.h"
#include "platform/qt/qt_controls.h"
#include "platform/qt/qt_resources.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_windows.h"
#include "platform/resources.h"
#include "platform/strings.h"
#include "platform/view.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMimeData>
#include <QPixmap>
#include <QProxyStyle>
#include <QScrollArea>
#include <QSessionManager>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

namespace platform {

namespace {

// The client area: the view at its own size, at the top left, with scroll
// bars when the bars leave it less room than the view needs.
class ViewHost : public QScrollArea {
public:
    explicit ViewHost(QWidget* parent) : QScrollArea(parent)
    {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(2);
        setWidgetResizable(false);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Only the view's controls are tab stops; the host is no stop of its own.
        setFocusPolicy(Qt::NoFocus);
    }

    // Exactly the view plus the frame: QScrollArea's own hint is capped at a
    // few dozen characters, smaller than a form.
    QSize sizeHint() const override
    {
        // With the line width of 2, a view of 300 by 200 gives 304 by 204. Without a view the hint
        // is the frame alone, 4 by 4.
        const int edge = 2 * frameWidth();
        const QSize view = widget() != nullptr ? widget()->size() : QSize(0, 0);
        return view + QSize(edge, edge);
    }
};

// Disabled menu items can be highlighted, so that their prompts show too.
class MenuStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == QStyle::SH_Menu_AllowActiveAndDisabled)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

std::vector<std::string> LocalFiles(const QMimeData* mime)
{
    std::vector<std::string> files;
    if (mime == nullptr)
        return files;
    // Other URLs are passed over, so a drag of web links alone gives an empty list, which the drag
    // and drop handlers refuse.
    for (const QUrl& url : mime->urls()) {
        if (url.isLocalFile())
            files.push_back(EncodeName(url.toLocalFile()));
    }
    return files;
}

}  // namespace

// The host is a child of the window and is deleted with it. The menu style needs an owner of its
// own, because QWidget::setStyle() doesn't take ownership.
FrameWindow::FrameWindow(CFrameWnd& frame)
    : m_frame(frame), m_host(new ViewHost(this)), m_menuStyle(std::make_unique<MenuStyle>())
{
    setCentralWidget(m_host);
    setAcceptDrops(true);
    // Logging off or shutting down asks the same question as closing.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
            CDocument* document = m_frame.GetActiveDocument();
            // allowsInteraction() is asked last: it requests leave to show a prompt, which is
            // pointless with nothing to save, and leave once granted has to be given back with
            // release().
            if (document == nullptr || !document->IsModified() || !manager.allowsInteraction())
                return;
            const bool proceed = document->SaveModified();
            manager.release();
            if (!proceed)
                manager.cancel();
        });
    }
}

FrameWindow::~FrameWindow()
{
    // The menus use the menu style, which goes with the members, before the
    // children are destroyed.
    delete menuWidget();
}

QAction* FrameWindow::Action(int id) const
{
    const auto it = m_actions.find(id);
    return it != m_actions.end() ? it->second : nullptr;
}

// An action knows the widgets it was added to, so the menu is found through it and toolbars are
// passed over. The result is null for an unknown id and for a command that stands only on a
// toolbar.
QMenu* FrameWindow::MenuOf(int id) const
{
    QAction* action = Action(id);
    if (action == nullptr)
        return nullptr;
    for (QObject* owner : action->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(owner))
            return menu;
    }
    return nullptr;
}

// The first call for an id makes its action and later calls return the same one, which is how a
// menu item and a toolbar button come to share it. The starting state is read here because
// UpdateCommandUI reaches only the actions already in the map.
QAction* FrameWindow::CommandAction(int id)
{
    if (QAction* existing = Action(id))
        return existing;
    auto* action = new QAction(this);
    action->setStatusTip(UiText(CommandPrompt(id)));
    // Set even when empty: Qt would otherwise show the menu text as the tip.
    action->setToolTip(UiText(CommandTip(id)));
    // The toolbar gives the shared action an icon, which must not appear beside the menu item.
    action->setIconVisibleInMenu(false);
    action->setEnabled(m_frame.Commands().State(id).enabled);
    connect(action, &QAction::triggered, this, [this, id] { m_frame.OnCommand(id); });
    m_actions.emplace(id, action);
    return action;
}

QMenu* FrameWindow::AddPopup(QMenu* parent, const std::string& text)
{
    QMenu* popup = parent != nullptr ? parent->addMenu(UiText(text)) : menuBar()->addMenu(UiText(text));
    // A widget's style isn't passed on to its children, so each popup, nested ones included, is
    // given it directly.
    popup->setStyle(m_menuStyle.get());
    // States are read again just before the menu opens, so the items show what holds at that
    // moment.
    connect(popup, &QMenu::aboutToShow, this, [this] { m_frame.UpdateCommandUI(); });
    return popup;
}

void FrameWindow::AddMenuItems(QMenu* menu, const std::vector<MenuItem>& items)
{
    for (const auto& item : items) {
        // Tested before the id, so that a submenu isn't taken for a separator if its id happens to
        // be ID_SEPARATOR.
        if (!item.items.empty()) {
            AddMenuItems(AddPopup(menu, item.text), item.items);
        } else if (item.id == ID_SEPARATOR) {
            menu->addSeparator();
        } else {
            QAction* action = CommandAction(item.id);
            action->setText(UiText(item.text));
            // This is only the starting state: the next UpdateCommandUI sets the action from the
            // command's own state.
            if (item.grayed)
                action->setEnabled(false);
            menu->addAction(action);
        }
    }
}

// Null unless the first pane was made with ID_SEPARATOR, so callers must test the result.
QLabel* FrameWindow::MessagePane() const
{
    return !m_panes.empty() && m_panes.front().first == ID_SEPARATOR ? m_panes.front().second : nullptr;
}

// Qt sends an empty tip when the pointer leaves an item; that brings the idle message back.
void FrameWindow::ShowMessage(const QString& prompt)
{
    if (QLabel* pane = MessagePane())
        pane->setText(prompt.isEmpty() ? m_idleMessage : prompt);
}

void FrameWindow::UpdateIndicators()
{
    const auto keys = ReadLockKeys();
    for (const auto& [id, pane] : m_panes) {
        // A pane stays blank if its key is off, if its id is none of the three, or if the lock
        // keys can't be read.
        bool lit = false;
        if (keys) {
            lit = (id == ID_INDICATOR_CAPS && keys->caps) || (id == ID_INDICATOR_NUM && keys->num) ||
                  (id == ID_INDICATOR_SCRL && keys->scroll);
        }
        // A separator pane holds messages, which the timer must not wipe.
        if (id != ID_SEPARATOR)
            pane->setText(lit ? UiText(LoadString(id)) : QString());
    }
}

// Makes a list out of one menu item. The item with firstId takes the first text, or its original
// text if there is none, and each further text gets an item of its own. With firstId 100 and three
// texts, the items are 100, 101 and 102, in that order. If firstId stands in no menu, nothing
// happens.
void FrameWindow::SetMenuItems(int firstId, const std::vector<std::string>& texts)
{
    QAction* first = Action(firstId);
    QMenu* menu = MenuOf(firstId);
    if (first == nullptr || menu == nullptr)
        return;
    // Saved at the first call only: later the item may already show one of the texts.
    if (m_placeholderText.isNull())
        m_placeholderText = first->text();
    // Removed now, deleted later: one of them may be the item being chosen.
    for (const auto& action : m_addedItems) {
        if (action != nullptr) {
            menu->removeAction(action);
            action->deleteLater();
        }
    }
    m_addedItems.clear();

    first->setText(texts.empty() || texts.front().empty() ? m_placeholderText : DecodeName(texts.front()));
    QAction* previous = first;
    for (std::size_t i = 1; i < texts.size(); ++i) {
        const int id = firstId + static_cast<int>(i);
        // Added items stay out of m_actions, so UpdateCommandUI doesn't touch them and Action()
        // doesn't find them.
        auto* action = new QAction(DecodeName(texts[i]), menu);
        action->setObjectName(QStringLiteral("item%1").arg(id));
        action->setStatusTip(UiText(CommandPrompt(id)));
        connect(action, &QAction::triggered, this, [this, id] { m_frame.OnCommand(id); });
        const QList<QAction*> actions = menu->actions();
        // Each item goes before whatever follows the previous one, or at the end if nothing does.
        // In a menu of A, first, B, the first added item has `at` 2 and goes before B; the next
        // has `at` 3 and again goes before B, which keeps the order of the texts.
        const qsizetype at = actions.indexOf(previous) + 1;
        menu->insertAction(at < actions.size() ? actions[at] : nullptr, action);
        m_addedItems.emplace_back(action);
        previous = action;
    }
}

void FrameWindow::HostView(QWidget* view)
{
    // The host must not delete the view's widget: its view does.
    if (QWidget* old = m_host->takeWidget())
        old->setParent(nullptr);
    // setWidget() deletes a widget the scroll area still holds, so the old one has to be out by
    // now. Null leaves the host empty.
    if (view != nullptr)
        m_host->setWidget(view);
}

QWidget* FrameWindow::HostedView() const
{
    return m_host->widget();
}

bool FrameWindow::event(QEvent* event)
{
    // Tips from menus and docked toolbars travel up to the window. QMainWindow would show them as
    // temporary status bar messages, which hide the message pane, so they are taken here.
    if (event->type() == QEvent::StatusTip) {
        ShowMessage(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

bool FrameWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A bar shown, hidden, floated or docked again changes what the frame
    // holds: a fitted frame fits again once the layout has followed, so that
    // it leaves no empty strip and cuts nothing off.
    const bool bar = qobject_cast<QToolBar*>(watched) != nullptr || qobject_cast<QStatusBar*>(watched) != nullptr;
    // Equal minimum and maximum sizes are the mark that ResizeToFitView leaves; a frame without it
    // keeps the size it has.
    if (bar && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) && isVisible()
        && minimumSize() == maximumSize())
        QTimer::singleShot(0, this, [this] { m_frame.ResizeToFitView(); });
    if (event->type() == QEvent::StatusTip && qobject_cast<QToolBar*>(watched) != nullptr) {
        // Status tips stop at a window; a floating toolbar is one.
        ShowMessage(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    if (m_buttonsWithoutPrompt.count(watched) != 0) {
        if (event->type() == QEvent::Enter) {
            // The pane is emptied directly, since ShowMessage would turn an empty text into the
            // idle message. Leaving the button wants just that, and so calls ShowMessage.
            if (QLabel* pane = MessagePane())
                pane->setText(QString());
        } else if (event->type() == QEvent::Leave) {
            ShowMessage(QString());
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void FrameWindow::closeEvent(QCloseEvent* event)
{
    // The save prompt; Cancel keeps the frame open.
    CDocument* document = m_frame.GetActiveDocument();
    if (document != nullptr && !document->SaveModified()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void FrameWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Left unaccepted, the drag is refused and no drop follows. That is the case without a handler
    // or without a local file.
    if (m_frame.m_dropHandler && !LocalFiles(event->mimeData()).empty())
        event->acceptProposedAction();
}

void FrameWindow::dropEvent(QDropEvent* event)
{
    const std::vector<std::string> files = LocalFiles(event->mimeData());
    if (!m_frame.m_dropHandler || files.empty())
        return;
    event->acceptProposedAction();
    activateWindow();
    // The handler may replace itself.
    const auto handler = m_frame.m_dropHandler;
    handler(files);
}

// QMainWindow's own context menu lists the bars for hiding and showing; null means that no menu
// appears.
QMenu* FrameWindow::createPopupMenu()
{
    return nullptr;
}

// The window receives a frame that is still being built, so its constructor may store the
// reference but not use the frame.
CFrameWnd::CFrameWnd() : m_window(std::make_unique<FrameWindow>(*this))
{
    // A reported change updates the actions at once, so toolbar buttons don't wait for a menu to
    // open.
    m_commands.OnChanged([this] { UpdateCommandUI(); });
}

CFrameWnd::~CFrameWnd()
{
    Disconnect();
    // The view's widget lies inside the frame's: it goes first.
    m_window->HostView(nullptr);
    m_pActiveView.reset();
    m_window.reset();
}

void CFrameWnd::UpdateCommandUI()
{
    for (const auto& [id, action] : m_window->m_actions) {
        const CmdUI ui = m_commands.State(id);
        action->setEnabled(ui.enabled);
        // A command without a `checked` value is not checkable. An action has to be made checkable
        // before setChecked() can show a mark. setChecked() emits toggled(), not triggered(), so
        // updating the state runs no command.
        action->setCheckable(ui.checked.has_value());
        if (ui.checked)
            action->setChecked(*ui.checked);
    }
}

void CFrameWnd::RemoveMaximizeBox()
{
    // The call replaces the whole set of flags, so each part of the title bar that is to stay is
    // named. It also hides a window that is already shown, so it belongs before ShowWindow.
    m_window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                             | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}

void CFrameWnd::SetIcon(int iconId)
{
    m_window->setWindowIcon(LoadIcon(iconId));
}

void CFrameWnd::LoadMenu(int menuId)
{
    // An unknown menu id leaves the menu bar as it is.
    if (const std::optional<std::vector<MenuItem>> menu = FindMenuBar(menuId)) {
        for (const auto& popup : *menu)
            m_window->AddMenuItems(m_window->AddPopup(nullptr, popup.text), popup.items);
    }
}

CWnd CFrameWnd::LoadToolBar(const ToolBarResource& toolbar)
{
    FrameWindow* window = m_window.get();
    auto* bar = new QToolBar(window);
    bar->setObjectName(QStringLiteral("toolBar"));
    bar->setMovable(true);
    bar->setFloatable(true);
    bar->setAllowedAreas(Qt::AllToolBarAreas);
    bar->setIconSize(QSize(toolbar.imageSize.cx, toolbar.imageSize.cy));
    bar->installEventFilter(window);
    // Images are counted apart from the ids because separators have none: for a button, a
    // separator and a button, the buttons take images 0 and 1. There must be an image for each id
    // that isn't a separator.
    std::size_t image = 0;
    for (const int id : toolbar.buttons) {
        if (id == ID_SEPARATOR) {
            bar->addSeparator();
            continue;
        }
        QAction* action = window->CommandAction(id);
        action->setIcon(QIcon(QPixmap(toolbar.images[image])));
        ++image;
        bar->addAction(action);
        // A button without a prompt empties the message pane while the
        // pointer rests on it; Qt sends no status tip for it.
        if (action->statusTip().isEmpty()) {
            // The button widget is made by addAction(), so it can be looked up only after that
            // call.
            QWidget* button = bar->widgetForAction(action);
            button->installEventFilter(window);
            window->m_buttonsWithoutPrompt.insert(button);
        }
    }
    window->addToolBar(Qt::TopToolBarArea, bar);
    // The bar belongs to the window, and the handle is merely bound to it; it must not be used
    // once the frame is gone.
    CWnd handle;
    handle.Attach(ToNative(bar));
    return handle;
}

CWnd CFrameWnd::SetIndicators(const std::vector<int>& ids)
{
    FrameWindow* window = m_window.get();
    QStatusBar* bar = window->statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    bar->setSizeGripEnabled(false);
    bar->installEventFilter(window);
    // Loaded before the panes are made: the message pane starts with this text, and ShowMessage
    // falls back on it.
    window->m_idleMessage = UiText(LoadString(AFX_IDS_IDLEMESSAGE));
    for (const int id : ids) {
        auto* pane = new QLabel(bar);
        pane->setTextFormat(Qt::PlainText);
        if (id == ID_SEPARATOR) {
            pane->setText(window->m_idleMessage);
            // The stretch of 1 gives the message pane the width that the indicators leave.
            bar->addWidget(pane, 1);
        } else {
            pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            pane->setAlignment(Qt::AlignCenter);
            // The width is fixed for the lit text, so the panes don't shift as keys go on and off.
            // A text 30 pixels wide, with a frame width of 1 and an average character of 7, gives
            // 30 + 2 + 7 = 39.
            const int margin = 2 * pane->frameWidth() + pane->fontMetrics().averageCharWidth();
            pane->setFixedWidth(pane->fontMetrics().horizontalAdvance(UiText(LoadString(id))) + margin);
            bar->addPermanentWidget(pane);
        }
        window->m_panes.emplace_back(id, pane);
    }
    window->UpdateIndicators();
    // Qt reports no lock-key changes; the state is polled while it can be read.
    if (ReadLockKeys()) {
        window->m_lockKeyTimer = new QTimer(window);
        QObject::connect(window->m_lockKeyTimer, &QTimer::timeout, window, [window] { window->UpdateIndicators(); });
        // Four readings a second, so a key press shows after a quarter of a second at most while
        // the event loop is free.
        window->m_lockKeyTimer->start(250);
    }
    CWnd handle;
    handle.Attach(ToNative(bar));
    return handle;
}

// The index follows the order of the ids given to SetIndicators, separators included. An index out
// of range gives an empty string, and so does an indicator that isn't lit.
std::string CFrameWnd::PaneText(int index) const
{
    const auto& panes = m_window->m_panes;
    if (index < 0 || static_cast<std::size_t>(index) >= panes.size())
        return {};
    return panes[static_cast<std::size_t>(index)].second->text().toStdString();
}

void CFrameWnd::LoadAccelTable(int tableId)
{
    std::optional<std::vector<Accelerator>> table = FindAcceleratorTable(tableId);
    // An unknown table id keeps the accelerators loaded before.
    if (!table)
        return;
    // A new table replaces the old one instead of adding to it. Its keys lead to OnCommand, as
    // menu items and buttons do.
    delete m_window->m_accelerators;
    m_window->m_accelerators =
        new AcceleratorTable(m_window.get(), std::move(*table), [this](int id) { OnCommand(id); });
}

void CFrameWnd::OnMenuPopup(int id, std::function<void()> handler)
{
    // The menu is found by a command in it, so LoadMenu must come first; otherwise the handler is
    // dropped. Qt calls slots in the order they were connected, so the handler runs after the
    // UpdateCommandUI that AddPopup connected.
    if (QMenu* menu = m_window->MenuOf(id))
        QObject::connect(menu, &QMenu::aboutToShow, m_window.get(), std::move(handler));
}

void CFrameWnd::SetMenuItems(int firstId, const std::vector<std::string>& texts)
{
    m_window->SetMenuItems(firstId, texts);
}

void CFrameWnd::SetActiveView(CView* view)
{
    // The frame takes over the view. Hosting the new widget first takes the old one out of the
    // scroll area before reset() destroys the old view. The view passed must not be the active
    // one, which reset() would delete.
    m_window->HostView(view != nullptr ? view->GetSafeHwnd() : nullptr);
    m_pActiveView.reset(view);
    if (view != nullptr) {
        view->m_pFrame = this;
        view->m_pDocument = m_pDocument;
    }
}

void CFrameWnd::UpdateFrameTitle()
{
    QString caption = UiText(Caption());
    // Qt reads "[*]" as the modified mark; doubled it shows as written.
    caption.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    m_window->setWindowTitle(caption);
}

std::string CFrameWnd::GetWindowText() const
{
    // Undoes the doubling from UpdateFrameTitle: "a[*]b" is held as "a[*][*]b" and comes back as
    // "a[*]b".
    return m_window->windowTitle().replace(QStringLiteral("[*][*]"), QStringLiteral("[*]")).toStdString();
}

void CFrameWnd::FocusView()
{
    if (m_pActiveView != nullptr) {
        QWidget* view = m_pActiveView->GetSafeHwnd();
        // The window remembers its focus widget even while another window is active. An enabled
        // control inside the view keeps the focus; otherwise the view's widget gets it, and a form
        // passes it on to one of its controls.
        QWidget* focus = m_window->focusWidget();
        if (focus == nullptr || !view->isAncestorOf(focus) || !focus->isEnabled())
            view->setFocus(Qt::OtherFocusReason);
    }
}

void CFrameWnd::ShowWindow(bool show)
{
    m_window->setVisible(show);
}

bool CFrameWnd::IsWindowVisible() const
{
    return m_window->isVisible();
}

void CFrameWnd::ActivateFrame()
{
    // raise() changes only the stacking order; the keyboard comes with activateWindow().
    m_window->raise();
    m_window->activateWindow();
}

// Runs through closeEvent, so the save prompt may appear; false means that the frame stayed open.
bool CFrameWnd::Close()
{
    return m_window->close();
}

void CFrameWnd::ResizeToFitView()
{
    FrameWindow* window = m_window.get();
    // The limits of an earlier fit come off first, or they would hold the layout to the old size.
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Size hints are cached. Without these three calls sizeHint() could still answer for the view
    // and bars as they were before.
    window->centralWidget()->updateGeometry();
    window->layout()->invalidate();
    window->layout()->activate();
    // Fixing the size sets minimum and maximum alike, by which eventFilter knows a fitted frame.
    window->setFixedSize(window->sizeHint());
}

// Replaces the previous handler; an empty function makes the window refuse drops again.
void CFrameWnd::OnDropFiles(std::function<void(const std::vector<std::string>& files)> handler)
{
    m_dropHandler = std::move(handler);
}

}  // namespace platform
