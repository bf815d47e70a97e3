/*
 * Carries out the control handles' calls on the Qt widgets they are bound to. Each call turns the
 * handle's native pointer back into its widget and keeps nothing of its own, so the widget holds
 * the state. A handle must be attached to a live widget first, since no call here tests for null.
 */
#include "platform/qt/qt_controls.h"

#include "platform/qt/list_box_widget.h"
#include "platform/qt/qt_text.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

namespace platform {

namespace {

QWidget* Widget(const CWnd& wnd)
{
    return ToWidget(wnd.GetSafeHwnd());
}

// The cast is unchecked: the handle must be bound to a ListBoxWidget.
ListBoxWidget* List(const CListBox& box)
{
    return static_cast<ListBoxWidget*>(Widget(box));
}

}  // namespace

void CWnd::EnableWindow(bool enable)
{
    Widget(*this)->setEnabled(enable);
}

bool CWnd::IsWindowEnabled() const
{
    return Widget(*this)->isEnabled();
}

void CWnd::ShowWindow(bool show)
{
    Widget(*this)->setVisible(show);
}

bool CWnd::IsWindowVisible() const
{
    // Not isVisible(): a control in a window that isn't on screen yet still counts as shown.
    return !Widget(*this)->isHidden();
}

void CWnd::SetWindowText(const std::string& text)
{
    QWidget* w = Widget(*this);
    const QString decoded = DecodeName(text);
    // The widget's class decides where the text goes. GetWindowText tests the same classes, so
    // that it reads back what was set here.
    if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(decoded);
    else if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(decoded);
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(decoded);
    else
        w->setWindowTitle(decoded);
}

std::string CWnd::GetWindowText() const
{
    const QWidget* w = Widget(*this);
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return EncodeName(label->text());
    if (const auto* edit = qobject_cast<const QLineEdit*>(w))
        return EncodeName(edit->text());
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return EncodeName(button->text());
    return EncodeName(w->windowTitle());
}

void CListBox::ResetContent()
{
    List(*this)->ResetContent();
}

void CListBox::AddString(const std::string& text)
{
    List(*this)->AddString(text);
}

int CListBox::GetCurSel() const
{
    return List(*this)->GetCurSel();
}

int CListBox::GetCount() const
{
    return List(*this)->GetCount();
}

std::string CListBox::GetText(int index) const
{
    return List(*this)->GetText(index);
}

void CListBox::SetItemHeight(int index, int height)
{
    List(*this)->SetItemHeight(index, height);
}

}  // namespace platform
