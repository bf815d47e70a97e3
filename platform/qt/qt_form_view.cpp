#include "platform/form_view.h"

#include "platform/qt/dialog_controls.h"
#include "platform/qt/list_box_widget.h"
#include "platform/qt/qt_controls.h"
#include "platform/qt/qt_windows.h"
#include "platform/resources.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace platform {

namespace {

bool CanTakeFocus(const QWidget* w)
{
    return w != nullptr && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) != 0;
}

// The form's window: the template's controls, and the keyboard of a dialog.
class FormWindow : public ViewWindow {
public:
    explicit FormWindow(int templateId)
    {
        if (const std::optional<DialogTemplate> dialog = FindDialogTemplate(templateId))
            CreateDialogControls(this, *dialog);
        m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now != nullptr && now != this && isAncestorOf(now))
                m_lastFocus = now;
        });
    }

    // The children are destroyed after this part of the window, and the
    // focus moves as they go.
    ~FormWindow() override { disconnect(m_focusWatch); }

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QWidget* target = m_lastFocus;
        if (!CanTakeFocus(target) || !isAncestorOf(target)) {
            target = nullptr;
            // Children are created in template order, which is the tab order.
            for (QObject* child : children()) {
                auto* w = qobject_cast<QWidget*>(child);
                if (CanTakeFocus(w)) {
                    target = w;
                    break;
                }
            }
        }
        if (target != nullptr)
            target->setFocus(event->reason());
        else
            ViewWindow::focusInEvent(event);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // A push button ignores Return outside a dialog; the key comes here.
        const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
            auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
            if (button != nullptr && isAncestorOf(button) && button->isEnabled()) {
                button->click();
                return;
            }
        }
        ViewWindow::keyPressEvent(event);
    }

private:
    // The control of this form that last had the focus, while it exists.
    QPointer<QWidget> m_lastFocus;
    QMetaObject::Connection m_focusWatch;
};

}  // namespace

CFormView::CFormView(int templateId) : CView(std::make_unique<FormWindow>(templateId)) {}

CFormView::~CFormView() = default;

void CFormView::DDX_Control(int id, CWnd& control)
{
    control.Attach(ToNative(DialogControl(GetSafeHwnd(), id)));
}

void CFormView::OnNotify(int id, Notification code, std::function<void()> handler)
{
    QWidget* window = GetSafeHwnd();
    QWidget* widget = DialogControl(window, id);
    const auto run = [handler = std::move(handler)] { handler(); };
    switch (code) {
    case Notification::Clicked:
        if (auto* button = qobject_cast<QPushButton*>(widget))
            QObject::connect(button, &QPushButton::clicked, window, run);
        break;
    case Notification::SelChange:
        if (auto* list = dynamic_cast<ListBoxWidget*>(widget))
            QObject::connect(list, &QListWidget::itemSelectionChanged, window, run);
        break;
    case Notification::Change:
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            QObject::connect(edit, &QLineEdit::textEdited, window, run);
        break;
    }
}

}  // namespace platform
