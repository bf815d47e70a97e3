// Dialog units and the controls a dialog template makes.

#include "platform/qt/dialog_controls.h"
#include "platform/qt/list_box_widget.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using platform::DialogBaseUnits;
using platform::MapDialogRect;

// Horizontal values are multiplied by the width unit and divided by 4, vertical ones by the height
// unit and divided by 8. With units {7, 14}, 7 becomes 12.25 and then 12, and 46 becomes 80.5 and
// then 81.
TEST(DialogUnitsTest, EachValueIsScaledAndRoundedHalfAwayFromZero)
{
    struct Case {
        platform::Rect dlu;
        DialogBaseUnits units;
        QRect pixels;
    };
    // Width and height are scaled by themselves, not taken from scaled edges: in the first row 93
    // gives 162.75, so 163, while the edges would give 243 - 81 = 162. The last row fixes the
    // direction for negative halves: -4 * 13 / 8 = -6.5 becomes -7.
    const Case cases[] = {
        {{7, 46, 276, 93}, {7, 14}, QRect(12, 81, 483, 163)},
        {{0, 0, 290, 200}, {7, 14}, QRect(0, 0, 508, 350)},
        {{2, 4, 2, 4}, {6, 13}, QRect(3, 7, 3, 7)},
        {{-2, -4, 1, 1}, {6, 13}, QRect(-3, -7, 2, 2)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapDialogRect(c.dlu, c.units), c.pixels);
}

TEST(DialogTemplateTest, ControlsAreMadeInTemplateOrderWithNamesPlacesAndTexts)
{
    platform::DialogTemplate dialog;
    dialog.size = {100, 50};
    dialog.fontFamily = "IPAGothic";
    dialog.fontPoints = 10;
    const auto item = [](platform::ControlKind kind, int id, const char* text, platform::Rect rect) {
        platform::DialogItem i;
        i.kind = kind;
        i.id = id;
        i.text = text;
        i.rect = rect;
        return i;
    };
    dialog.items = {
        item(platform::ControlKind::Label, 0, "ラベル", {1, 2, 30, 8}),
        item(platform::ControlKind::ListBox, 1, "", {1, 10, 50, 20}),
        item(platform::ControlKind::Edit, 2, "text", {1, 32, 50, 12}),
        item(platform::ControlKind::DefaultButton, 3, "OK", {60, 32, 30, 12}),
    };
    // Set apart because the helper has no parameter for it; the other items keep the default.
    dialog.items[0].sunken = true;

    QWidget parent;
    const std::vector<QWidget*> controls = platform::CreateDialogControls(&parent, dialog);
    ASSERT_EQ(controls.size(), 4u);
    // Measured from the parent's font after the call, so the expected pixels follow the font
    // really in use, even if the system substitutes another for the named one.
    const DialogBaseUnits units = platform::BaseUnitsOf(parent.font());
    EXPECT_EQ(parent.size(), MapDialogRect({0, 0, 100, 50}, units).size());

    auto* label = qobject_cast<QLabel*>(controls[0]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "ラベル");
    EXPECT_EQ(label->frameShadow(), QFrame::Sunken);
    EXPECT_NE(dynamic_cast<platform::ListBoxWidget*>(controls[1]), nullptr);
    // The same control must be reachable by its template id as by its position in the vector.
    EXPECT_EQ(platform::DialogControl(&parent, 1), controls[1]);
    EXPECT_EQ(qobject_cast<QLineEdit*>(controls[2])->text(), "text");
    EXPECT_TRUE(qobject_cast<QPushButton*>(controls[3])->isDefault());
    // The vector runs parallel to dialog.items, so one index serves both.
    for (std::size_t i = 0; i < controls.size(); ++i)
        EXPECT_EQ(controls[i]->geometry(), MapDialogRect(dialog.items[i].rect, units)) << i;
}

}  // namespace
