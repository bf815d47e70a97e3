/*
 * Adapts a single-selection Qt list to byte-string items: text is decoded on the way in and
 * encoded on the way out, and one delegate shared by all rows supplies their height.
 */
#include "platform/qt/list_box_widget.h"

#include "platform/qt/qt_text.h"

#include <QSignalBlocker>
#include <QStyledItemDelegate>

namespace platform {

class ItemHeightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void SetHeight(int height) { m_height = height; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Only the height is replaced; the width stays the one the style measured.
        if (m_height > 0)
            size.setHeight(m_height);
        return size;
    }

private:
    int m_height = 0;  // 0: the style's own height
};

// The delegate is a child of the list, which deletes it; setItemDelegate takes no ownership.
ListBoxWidget::ListBoxWidget(QWidget* parent) : QListWidget(parent), m_delegate(new ItemHeightDelegate(this))
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setItemDelegate(m_delegate);
}

void ListBoxWidget::ResetContent()
{
    const QSignalBlocker quiet(this);
    clear();
}

void ListBoxWidget::AddString(const std::string& text)
{
    const QSignalBlocker quiet(this);
    addItem(DecodeName(text));
}

int ListBoxWidget::GetCurSel() const
{
    // Asks for the selection, not the current row, as a row can be current without being selected.
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

std::string ListBoxWidget::GetText(int index) const
{
    // item() gives null for an index out of range, so GetText(-1) returns an empty string.
    const QListWidgetItem* it = item(index);
    return it != nullptr ? EncodeName(it->text()) : std::string();
}

void ListBoxWidget::SetItemHeight(int /*index*/, int height)
{
    m_delegate->SetHeight(height);
    // The view caches item sizes; make it ask the delegate again.
    doItemsLayout();
}

}  // namespace platform
