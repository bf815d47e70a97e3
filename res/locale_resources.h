#pragma once
// The Japanese face of the program beyond its own texts.

class QApplication;

namespace res {

// Loads Qt's Japanese translation (the standard dialogs' buttons and texts)
// and makes the Japanese UI font the application's font, so that menus,
// bars and message boxes show Japanese in one face. Missing files leave
// Qt's defaults; nothing fails. Japanese becomes the default locale, for
// the dates, sizes and file types that the file choosers list.
void InstallLocaleResources(QApplication& app);

}  // namespace res
