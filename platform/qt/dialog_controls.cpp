#include "platform/qt/dialog_controls.h"

#include "platform/qt/list_box_widget.h"
#include "platform/qt/qt_resources.h"
#include "platform/qt/qt_text.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace platform {

namespace {

const char kControlIdProperty[] = "dialogControlId";

// a * b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c)
{
    const long long p = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return static_cast<int>(p >= 0 ? (p + half) / c : (p - half) / c);
}

QWidget* CreateControl(QWidget* parent, const DialogItem& item)
{
    switch (item.kind) {
    case ControlKind::Label:
    case ControlKind::Icon: {
        auto* label = new QLabel(parent);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        if (item.kind == ControlKind::Icon)
            label->setPixmap(LoadIcon(item.iconId).pixmap(32, 32));
        else
            label->setText(UiText(item.text));
        if (item.sunken) {
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            label->setLineWidth(2);
        }
        return label;
    }
    case ControlKind::ListBox:
        return new ListBoxWidget(parent);
    case ControlKind::PushButton:
    case ControlKind::DefaultButton: {
        auto* button = new QPushButton(UiText(item.text), parent);
        button->setDefault(item.kind == ControlKind::DefaultButton);
        return button;
    }
    case ControlKind::Edit: {
        auto* edit = new QLineEdit(UiText(item.text), parent);
        // Files dropped on the form go to the frame, which opens them; the
        // box would otherwise take their names as text.
        edit->setAcceptDrops(false);
        return edit;
    }
    }
    return new QWidget(parent);
}

}  // namespace

DialogBaseUnits BaseUnitsOf(const QFont& font)
{
    const QFontMetrics fm(font);
    const int width = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return DialogBaseUnits{(width / 26 + 1) / 2, fm.height()};
}

QRect MapDialogRect(const Rect& dlu, DialogBaseUnits units)
{
    return QRect(MulDiv(dlu.x, units.x, 4), MulDiv(dlu.y, units.y, 8), MulDiv(dlu.cx, units.x, 4),
                 MulDiv(dlu.cy, units.y, 8));
}

namespace {

// The Japanese Windows fonts that layouts are made with have metric twins
// among the IPA fonts: the monospaced for the monospaced, the proportional
// for the proportional. Other names are taken as they stand.
std::string StandInFont(const std::string& windowsFont)
{
    if (windowsFont == "ＭＳ ゴシック")
        return "IPAGothic";
    if (windowsFont == "MS UI Gothic")
        return "IPAPGothic";
    return windowsFont;
}

}  // namespace

std::vector<QWidget*> CreateDialogControls(QWidget* parent, const DialogTemplate& dialog)
{
    // Points to pixels as the classic desktop does it for a dialog font, so
    // that the stand-in font is measured at the size the layout assumed.
    QFont font(UiText(StandInFont(dialog.fontFamily)));
    font.setPixelSize(MulDiv(dialog.fontPoints, parent->logicalDpiY(), 72));
    parent->setFont(font);
    const DialogBaseUnits units = BaseUnitsOf(font);
    parent->setFixedSize(MapDialogRect(Rect{.cx = dialog.size.cx, .cy = dialog.size.cy}, units).size());

    std::vector<QWidget*> controls;
    for (const auto& item : dialog.items) {
        QWidget* control = CreateControl(parent, item);
        if (item.id != 0)
            control->setProperty(kControlIdProperty, item.id);
        control->setGeometry(MapDialogRect(item.rect, units));
        controls.push_back(control);
    }
    return controls;
}

QWidget* DialogControl(const QWidget* parent, int id)
{
    if (id == 0)
        return nullptr;
    for (QWidget* child : parent->findChildren<QWidget*>()) {
        if (child->property(kControlIdProperty).toInt() == id)
            return child;
    }
    return nullptr;
}

}  // namespace platform
