#pragma once
// The form view: a view laid out by a dialog template whose controls the
// keyboard reaches the way a dialog's are. The focus given to the form goes
// to the control that had it last, or to the first tab stop; Tab runs
// through the template's tab stops only; Return and the keypad's Enter
// press the push button that has the focus and do nothing elsewhere.

#include "platform/controls.h"
#include "platform/view.h"

#include <functional>

namespace platform {

class CFormView : public CView {
public:
    // Creates the controls of dialog template `templateId` (a resource id,
    // platform/resources.h) in the view's window; none when there is no
    // such template.
    explicit CFormView(int templateId);
    ~CFormView() override;

    // Binds `control` to the template's control `id`, which must be of the
    // handle's kind; unbound when the template has no such control.
    void DDX_Control(int id, CWnd& control);
    // Runs `handler` each time control `id` tells `code`.
    void OnNotify(int id, Notification code, std::function<void()> handler);
};

}  // namespace platform
