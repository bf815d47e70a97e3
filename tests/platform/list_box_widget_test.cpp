// The list box: byte-string items, selection, item height, and no
// selection signal for changes made by the program.

#include "platform/qt/list_box_widget.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

TEST(ListBoxTest, ItemsKeepTheirBytesAndTheProgramsChangesRaiseNoSelectionSignal)
{
    platform::ListBoxWidget list;
    QSignalSpy selChange(&list, &QListWidget::itemSelectionChanged);
    list.AddString("web\\a.html");
    list.AddString("日本語.css");
    list.setCurrentRow(1);
    // Exactly one signal so far: the two AddString calls raised none, and Qt's own setCurrentRow
    // raised it.
    ASSERT_EQ(selChange.count(), 1);
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(list.GetText(1), "日本語.css");
    EXPECT_EQ(list.GetText(0), "web\\a.html");

    list.ResetContent();
    list.AddString("b.js");
    // The count stays at 1 although ResetContent dropped the selected row, and the item added
    // afterwards does not become current.
    EXPECT_EQ(selChange.count(), 1);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetCurSel(), -1);
}

TEST(ListBoxTest, ItemHeightAppliesToEveryItem)
{
    platform::ListBoxWidget list;
    list.AddString("a");
    list.SetItemHeight(0, 20);
    list.AddString("b");
    EXPECT_EQ(list.sizeHintForRow(0), 20);
    // Row 1 was added after the height was set through index 0, so the list has to keep the height
    // for later items too.
    EXPECT_EQ(list.sizeHintForRow(1), 20);
}

}  // namespace
