#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_text.h"
#include "platform/ui_locale.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

void SetUiLocale(const UiLocale& locale)
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (app == nullptr)
        return;
    const QString language = UiText(locale.language);
    auto* translator = new QTranslator(app);
    if (translator->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    else
        delete translator;
    QApplication::setFont(QFont(UiText(locale.fontFamily), locale.fontPoints));
    // Dates, sizes and file types in the standard dialogs read as the rest of
    // the user interface does, whatever locale the system has.
    QLocale::setDefault(QLocale(language));
}

}  // namespace platform
