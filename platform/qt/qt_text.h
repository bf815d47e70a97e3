#pragma once
// The widget boundary: the program keeps texts and file names as byte
// strings and converts them to QString only where a widget or a Qt file API
// takes them.

#include "platform/qt/qt_backend.h"

#include <QFile>
#include <QString>

#include <string>

namespace platform {

// A UI text (UTF-8) as Qt shows it.
inline QString UiText(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A file name in the locale's encoding, and back, byte for byte.
inline QString DecodeName(const std::string& name)
{
    return QFile::decodeName(QByteArray::fromStdString(name));
}

inline std::string EncodeName(const QString& name)
{
    return QFile::encodeName(name).toStdString();
}

}  // namespace platform
