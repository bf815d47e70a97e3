#pragma once
// The list box control as a Qt widget, with the classic operations on
// byte-string items. Its itemSelectionChanged signal reports the user's
// selection changes only: ResetContent and AddString change the list
// without a signal.

#include "platform/qt/qt_backend.h"

#include <QListWidget>

#include <string>

namespace platform {

class ItemHeightDelegate;

class ListBoxWidget : public QListWidget {
public:
    explicit ListBoxWidget(QWidget* parent = nullptr);

    // Removes every item and the selection.
    void ResetContent();
    // Appends `text` (locale-encoded bytes) as the last item.
    void AddString(const std::string& text);
    // The selected item's index; -1 when none is selected.
    int GetCurSel() const;
    int GetCount() const { return count(); }
    std::string GetText(int index) const;
    // Sets the height of every item in pixels; `index` is ignored, as the
    // items of a list that does not draw its own all share one height.
    void SetItemHeight(int index, int height);

private:
    ItemHeightDelegate* m_delegate;
};

}  // namespace platform
