/*
 * Reads files built into the program as Qt resources, either as raw bytes or as images joined into
 * one icon.
 */
#include "platform/qt/qt_resources.h"

#include "platform/resources.h"

#include <QFile>

namespace platform {

std::optional<std::string> ReadResourceFile(const std::string& name)
{
    QFile file(QStringLiteral(":/") + QString::fromStdString(name));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll().toStdString();
}

QIcon LoadIcon(int id)
{
    QIcon icon;
    // No early exit: several images may share an id.
    for (const IconFile& image : IconTable()) {
        if (image.id == id)
            icon.addFile(QStringLiteral(":/") + QString::fromStdString(image.name));
    }
    return icon;
}

}  // namespace platform
