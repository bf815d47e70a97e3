#include "res/locale_resources.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace res {

void InstallLocaleResources(QApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    else
        delete translator;
    QApplication::setFont(QFont(QStringLiteral("IPAPGothic"), 9));
    // Dates, sizes and file types in the standard dialogs read as the rest of
    // the user interface does, whatever locale the system has.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
}

}  // namespace res
