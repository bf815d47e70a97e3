/*
 * Builds a form's controls from a dialog template and wires them to handles and handlers by id. A
 * watch on the application's focus changes records the last focused control, which focusInEvent
 * uses when the form itself receives the focus. Return and Enter that reach the form are turned
 * into a click on the focused button, which then runs the handler connected by OnNotify.
 */
#include "platform/form_view.h"

#include "platform/qt/dialog_controls.h"
#include "platform/qt/list_box_widget.h"
#include "platform/qt/qt_controls.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace platform {

namespace {

bool CanTakeFocus(const QWidget* w)
{
    // isVisible is also false while a parent is hidden, and the policy test leaves out controls
    // that take the focus by click only.
    return w != nullptr && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) != 0;
}

}  // namespace

CFormView::CFormView(const DialogTemplate& dialog, QWidget* parent) : CView(parent)
{
    CreateDialogControls(this, dialog);
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Focus moving to the form itself or out of it leaves the record alone, so coming back
        // finds the earlier control.
        if (now != nullptr && now != this && isAncestorOf(now))
            m_lastFocus = now;
    });
}

// The children are destroyed after this part of the view, and the focus moves
// as they go.
CFormView::~CFormView()
{
    disconnect(m_focusWatch);
}

void CFormView::DDX_Control(int id, CWnd& control)
{
    control.Attach(ToNative(DialogControl(this, id)));
}

void CFormView::OnNotify(int id, Notification code, std::function<void()> handler)
{
    QWidget* widget = DialogControl(this, id);
    const auto run = [handler = std::move(handler)] { handler(); };
    // A missing control, or one whose kind does not fit the code, makes the cast null and nothing
    // is connected.
    switch (code) {
    case Notification::Clicked:
        if (auto* button = qobject_cast<QPushButton*>(widget))
            connect(button, &QPushButton::clicked, this, run);
        break;
    case Notification::SelChange:
        if (auto* list = dynamic_cast<ListBoxWidget*>(widget))
            connect(list, &QListWidget::itemSelectionChanged, this, run);
        break;
    case Notification::Change:
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            connect(edit, &QLineEdit::textEdited, this, run);
        break;
    }
}

void CFormView::focusInEvent(QFocusEvent* event)
{
    QWidget* target = m_lastFocus;
    // The remembered control may have been hidden or disabled since; the search then starts over
    // from the first child.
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
        CView::focusInEvent(event);
}

void CFormView::keyPressEvent(QKeyEvent* event)
{
    // A push button ignores Return outside a dialog; the key comes here.
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // With the keypad flag masked off, the keypad's Enter passes as a plain key, while Ctrl+Return
    // still goes to the base class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
        if (button != nullptr && isAncestorOf(button) && button->isEnabled()) {
            button->click();
            return;
        }
    }
    CView::keyPressEvent(event);
}

}  // namespace platform
