#include "platform/frame_window.h"

#include "platform/document.h"
#include "platform/framework_ids.h"
#include "platform/lock_keys.h"
#include "platform/qt/accelerator_table.h"
#include "platform/qt/qt_controls.h"
#include "platform/qt/qt_resources.h"
#include "platform/qt/qt_text.h"
#include "platform/strings.h"
#include "platform/view.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLayout>
#include <QMetaMethod>
#include <QMenuBar>
#include <QMimeData>
#include <QPixmap>
#include <QProxyStyle>
#include <QScrollArea>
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
    for (const QUrl& url : mime->urls()) {
        if (url.isLocalFile())
            files.push_back(EncodeName(url.toLocalFile()));
    }
    return files;
}

}  // namespace

CFrameWnd::CFrameWnd(QWidget* parent)
    : QMainWindow(parent), m_host(new ViewHost(this)), m_menuStyle(std::make_unique<MenuStyle>())
{
    setCentralWidget(m_host);
    setAcceptDrops(true);
    m_commands.OnChanged([this] { UpdateCommandUI(); });
}

CFrameWnd::~CFrameWnd()
{
    // The document may outlive the frame; its caption goes with the frame.
    if (m_pDocument != nullptr)
        m_pDocument->OnTitleChanged({});
    // The menus use the menu style, which goes with the members, before the
    // children are destroyed.
    delete menuWidget();
}

QAction* CFrameWnd::Action(int id) const
{
    const auto it = m_actions.find(id);
    return it != m_actions.end() ? it->second : nullptr;
}

QMenu* CFrameWnd::MenuOf(int id) const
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

bool CFrameWnd::OnCommand(int id)
{
    const bool ran = m_commands.Execute(id);
    UpdateCommandUI();
    return ran;
}

void CFrameWnd::UpdateCommandUI()
{
    for (const auto& [id, action] : m_actions) {
        const CmdUI ui = m_commands.State(id);
        action->setEnabled(ui.enabled);
        action->setCheckable(ui.checked.has_value());
        if (ui.checked)
            action->setChecked(*ui.checked);
    }
}

QAction* CFrameWnd::CommandAction(int id)
{
    if (QAction* existing = Action(id))
        return existing;
    auto* action = new QAction(this);
    action->setStatusTip(UiText(CommandPrompt(id)));
    // Set even when empty: Qt would otherwise show the menu text as the tip.
    action->setToolTip(UiText(CommandTip(id)));
    action->setIconVisibleInMenu(false);
    action->setEnabled(m_commands.State(id).enabled);
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    m_actions.emplace(id, action);
    return action;
}

void CFrameWnd::AddMenuItems(QMenu* menu, const std::vector<MenuItem>& items)
{
    for (const auto& item : items) {
        if (!item.items.empty()) {
            QMenu* popup = menu->addMenu(UiText(item.text));
            popup->setStyle(m_menuStyle.get());
            connect(popup, &QMenu::aboutToShow, this, &CFrameWnd::UpdateCommandUI);
            AddMenuItems(popup, item.items);
        } else if (item.id == ID_SEPARATOR) {
            menu->addSeparator();
        } else {
            QAction* action = CommandAction(item.id);
            action->setText(UiText(item.text));
            if (item.grayed)
                action->setEnabled(false);
            menu->addAction(action);
        }
    }
}

void CFrameWnd::RemoveMaximizeBox()
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}

void CFrameWnd::SetIcon(int iconId)
{
    setWindowIcon(LoadIcon(iconId));
}

void CFrameWnd::LoadMenu(const std::vector<MenuItem>& menu)
{
    for (const auto& popup : menu) {
        QMenu* m = menuBar()->addMenu(UiText(popup.text));
        m->setStyle(m_menuStyle.get());
        connect(m, &QMenu::aboutToShow, this, &CFrameWnd::UpdateCommandUI);
        AddMenuItems(m, popup.items);
    }
}

CWnd CFrameWnd::LoadToolBar(const ToolBarResource& toolbar)
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("toolBar"));
    bar->setMovable(true);
    bar->setFloatable(true);
    bar->setAllowedAreas(Qt::AllToolBarAreas);
    bar->setIconSize(QSize(toolbar.imageSize.cx, toolbar.imageSize.cy));
    bar->installEventFilter(this);
    std::size_t image = 0;
    for (const int id : toolbar.buttons) {
        if (id == ID_SEPARATOR) {
            bar->addSeparator();
            continue;
        }
        QAction* action = CommandAction(id);
        action->setIcon(QIcon(QPixmap(toolbar.images[image])));
        ++image;
        bar->addAction(action);
        // A button without a prompt empties the message pane while the
        // pointer rests on it; Qt sends no status tip for it.
        if (action->statusTip().isEmpty()) {
            QWidget* button = bar->widgetForAction(action);
            button->installEventFilter(this);
            m_buttonsWithoutPrompt.insert(button);
        }
    }
    addToolBar(Qt::TopToolBarArea, bar);
    CWnd handle;
    handle.Attach(ToNative(bar));
    return handle;
}

CWnd CFrameWnd::SetIndicators(const std::vector<int>& ids)
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    bar->setSizeGripEnabled(false);
    bar->installEventFilter(this);
    m_idleMessage = UiText(LoadString(AFX_IDS_IDLEMESSAGE));
    for (const int id : ids) {
        auto* pane = new QLabel(bar);
        pane->setTextFormat(Qt::PlainText);
        if (id == ID_SEPARATOR) {
            pane->setText(m_idleMessage);
            bar->addWidget(pane, 1);
        } else {
            pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            pane->setAlignment(Qt::AlignCenter);
            const int margin = 2 * pane->frameWidth() + pane->fontMetrics().averageCharWidth();
            pane->setFixedWidth(pane->fontMetrics().horizontalAdvance(UiText(LoadString(id))) + margin);
            bar->addPermanentWidget(pane);
        }
        m_panes.emplace_back(id, pane);
    }
    UpdateIndicators();
    // Qt reports no lock-key changes; the state is polled while it can be read.
    if (ReadLockKeys()) {
        m_lockKeyTimer = new QTimer(this);
        connect(m_lockKeyTimer, &QTimer::timeout, this, &CFrameWnd::UpdateIndicators);
        m_lockKeyTimer->start(250);
    }
    CWnd handle;
    handle.Attach(ToNative(bar));
    return handle;
}

void CFrameWnd::UpdateIndicators()
{
    const auto keys = ReadLockKeys();
    for (const auto& [id, pane] : m_panes) {
        bool lit = false;
        if (keys) {
            lit = (id == ID_INDICATOR_CAPS && keys->caps) || (id == ID_INDICATOR_NUM && keys->num) ||
                  (id == ID_INDICATOR_SCRL && keys->scroll);
        }
        if (id != ID_SEPARATOR)
            pane->setText(lit ? UiText(LoadString(id)) : QString());
    }
}

QString CFrameWnd::PaneText(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_panes.size())
        return {};
    return m_panes[static_cast<std::size_t>(index)].second->text();
}

QLabel* CFrameWnd::MessagePane() const
{
    return !m_panes.empty() && m_panes.front().first == ID_SEPARATOR ? m_panes.front().second : nullptr;
}

void CFrameWnd::ShowMessage(const QString& prompt)
{
    if (QLabel* pane = MessagePane())
        pane->setText(prompt.isEmpty() ? m_idleMessage : prompt);
}

void CFrameWnd::LoadAccelTable(std::vector<Accelerator> table)
{
    delete m_accelerators;
    m_accelerators = new AcceleratorTable(this, std::move(table), [this](int id) { OnCommand(id); });
}

void CFrameWnd::SetActiveView(CView* view)
{
    m_host->setWidget(view);
    m_pActiveView = view;
    if (view != nullptr)
        view->m_pDocument = m_pDocument;
}

void CFrameWnd::SetActiveDocument(CDocument* document)
{
    if (m_pDocument != nullptr)
        m_pDocument->OnTitleChanged({});
    m_pDocument = document;
    if (m_pActiveView != nullptr)
        m_pActiveView->m_pDocument = document;
    if (document != nullptr)
        document->OnTitleChanged([this] { UpdateFrameTitle(); });
    UpdateFrameTitle();
}

void CFrameWnd::SetFrameTitle(const std::string& title)
{
    m_strTitle = title;
    UpdateFrameTitle();
}

void CFrameWnd::UpdateFrameTitle()
{
    QString caption = UiText(m_strTitle);
    if (m_pDocument != nullptr)
        caption += QStringLiteral(" - ") + QString::fromLocal8Bit(m_pDocument->GetTitle());
    // Qt reads "[*]" as the modified mark; doubled it shows as written.
    caption.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowTitle(caption);
}

void CFrameWnd::InitialUpdateFrame()
{
    if (m_pActiveView != nullptr)
        m_pActiveView->OnInitialUpdate();
    UpdateFrameTitle();
    UpdateCommandUI();
    show();
    raise();
    activateWindow();
    // The active view takes the focus unless one of its controls has it.
    if (m_pActiveView != nullptr) {
        QWidget* focus = focusWidget();
        if (focus == nullptr || !m_pActiveView->isAncestorOf(focus) || !focus->isEnabled())
            m_pActiveView->setFocus(Qt::OtherFocusReason);
    }
}

void CFrameWnd::ResizeToFitView()
{
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_host->updateGeometry();
    layout()->invalidate();
    layout()->activate();
    setFixedSize(sizeHint());
}

bool CFrameWnd::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        ShowMessage(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

bool CFrameWnd::eventFilter(QObject* watched, QEvent* event)
{
    // A bar shown, hidden, floated or docked again changes what the frame
    // holds: a fitted frame fits again once the layout has followed, so that
    // it leaves no empty strip and cuts nothing off.
    const bool bar = qobject_cast<QToolBar*>(watched) != nullptr || qobject_cast<QStatusBar*>(watched) != nullptr;
    if (bar && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) && isVisible()
        && minimumSize() == maximumSize())
        QTimer::singleShot(0, this, &CFrameWnd::ResizeToFitView);
    if (event->type() == QEvent::StatusTip && qobject_cast<QToolBar*>(watched) != nullptr) {
        // Status tips stop at a window; a floating toolbar is one.
        ShowMessage(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    if (m_buttonsWithoutPrompt.count(watched) != 0) {
        if (event->type() == QEvent::Enter) {
            if (QLabel* pane = MessagePane())
                pane->setText(QString());
        } else if (event->type() == QEvent::Leave) {
            ShowMessage(QString());
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void CFrameWnd::closeEvent(QCloseEvent* event)
{
    // The save prompt; Cancel keeps the frame open.
    if (m_pDocument != nullptr && !m_pDocument->SaveModified()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void CFrameWnd::dragEnterEvent(QDragEnterEvent* event)
{
    if (TakesDrops() && !LocalFiles(event->mimeData()).empty())
        event->acceptProposedAction();
}

void CFrameWnd::dropEvent(QDropEvent* event)
{
    const std::vector<std::string> files = LocalFiles(event->mimeData());
    if (!TakesDrops() || files.empty())
        return;
    event->acceptProposedAction();
    activateWindow();
    emit filesDropped(files);
}

bool CFrameWnd::TakesDrops() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&CFrameWnd::filesDropped));
}

QMenu* CFrameWnd::createPopupMenu()
{
    return nullptr;
}

}  // namespace platform
