#pragma once
// The dialog templates: the conversion form (IDD_ORVANE_FORM) and the About
// box (IDD_ABOUTBOX), in the fonts their layouts were made with.

#include "platform/dialog_template.h"

namespace res {

platform::DialogTemplate FormTemplate();
platform::DialogTemplate AboutTemplate();

}  // namespace res
