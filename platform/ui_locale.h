#pragma once
// The user interface's language and font beyond the program's own texts:
// the standard dialogs' buttons and texts, and the face of menus, bars and
// message boxes.

#include <string>

namespace platform {

struct UiLocale {
    std::string language;    // "ja": the system dialogs' texts, dates and sizes
    std::string fontFamily;  // the UI font
    int fontPoints = 0;
};

// Makes `locale` the application's. What the system lacks (a translation, a
// font) stays at its default; nothing fails.
void SetUiLocale(const UiLocale& locale);

}  // namespace platform
