#include "res/icons.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace res {

QIcon AppIcon()
{
    QIcon icon;
    for (const char* size : {"48", "32", "16"})
        icon.addFile(QStringLiteral(":/orvane/icons/orvane-%1.png").arg(QLatin1String(size)));
    return icon;
}

std::vector<platform::ShellIcon> ShellIcons()
{
    static const QRegularExpression name(QStringLiteral("^(.*)-([0-9]+)\\.png$"));
    std::vector<platform::ShellIcon> icons;
    const QDir folder(QStringLiteral(":/orvane/icons"));
    for (const QString& file : folder.entryList(QDir::Files, QDir::Name)) {
        const QRegularExpressionMatch match = name.match(file);
        QFile image(folder.filePath(file));
        if (!match.hasMatch() || !image.open(QIODevice::ReadOnly))
            continue;
        const QString base = match.captured(1);
        const QString size = match.captured(2);
        const QString context = base == QLatin1String("orvane") ? QStringLiteral("apps") : QStringLiteral("mimetypes");
        const QByteArray bytes = image.readAll();
        icons.push_back({QStringLiteral("%1x%1/%2/%3.png").arg(size, context, base).toStdString(),
                         bytes.toStdString()});
    }
    return icons;
}

}  // namespace res
