#pragma once
// The Japanese face of the program beyond its own texts.

namespace res {

// Japanese for the standard dialogs' buttons and texts and for the dates,
// sizes and file types that the file choosers list, whatever locale the
// system has, and the Japanese UI font for menus, bars and message boxes:
// IPAPGothic, the metric stand-in for "MS UI Gothic". Missing files leave
// the defaults; nothing fails. Needs the running application.
void InstallLocaleResources();

}  // namespace res
