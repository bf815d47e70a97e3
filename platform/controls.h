#pragma once
// The controls of a form as the form's code sees them: handles bound by id
// to the controls that the dialog template made (CFormView::DDX_Control).
// A handle owns nothing; the form's window owns its controls. Texts are
// byte strings in the locale's encoding, as file names are.

#include <string>

namespace platform {

// A backend's control; only the backend looks inside.
struct NativeControl;

class CWnd {
public:
    bool IsBound() const { return m_hWnd != nullptr; }
    void EnableWindow(bool enable = true);
    bool IsWindowEnabled() const;
    void ShowWindow(bool show);
    bool IsWindowVisible() const;
    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;

    NativeControl* GetSafeHwnd() const { return m_hWnd; }
    void Attach(NativeControl* control) { m_hWnd = control; }

private:
    NativeControl* m_hWnd = nullptr;
};

class CButton : public CWnd {};
class CStatic : public CWnd {};
// One line that scrolls sideways. Files dropped on it go to the frame, as
// anywhere else on the form.
class CEdit : public CWnd {};

// Single selection, not sorted: an index is the position an item was added
// at.
class CListBox : public CWnd {
public:
    // Removes every item and the selection.
    void ResetContent();
    void AddString(const std::string& text);
    // The selected item's index; -1 when none is selected.
    int GetCurSel() const;
    int GetCount() const;
    std::string GetText(int index) const;
    // Sets the height of every item in pixels; `index` is ignored, as the
    // items of a list that does not draw its own all share one height.
    void SetItemHeight(int index, int height);
};

// What a control tells its form.
enum class Notification {
    Clicked,    // a button was pressed
    SelChange,  // the user changed a list box's selection
    Change,     // the user changed an edit box's text
};

}  // namespace platform
