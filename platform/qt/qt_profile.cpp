#include "platform/profile.h"

#include "platform/qt/qt_text.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

namespace platform {

namespace {

QString Key(const std::string& section, const std::string& entry)
{
    return UiText(section) + '/' + UiText(entry);
}

// The file is named explicitly instead of through QSettings' user scope,
// whose folder QSettings looks up once per process.
std::unique_ptr<QSettings> Open(const std::string& fileName)
{
    return std::make_unique<QSettings>(DecodeName(fileName), QSettings::IniFormat);
}

bool Flush(QSettings& settings)
{
    settings.sync();
    return settings.status() == QSettings::NoError;
}

}  // namespace

Profile::Profile(std::string registryKey, std::string appName)
    : m_strRegistryKey(std::move(registryKey))
    , m_strAppName(std::move(appName))
{
}

std::string Profile::FolderName() const
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return EncodeName(config) + "/" + m_strRegistryKey;
}

std::string Profile::FileName() const
{
    return FolderName() + "/" + m_strAppName + ".ini";
}

std::string Profile::GetString(const std::string& section, const std::string& entry, const std::string& def) const
{
    const QVariant value = Open(FileName())->value(Key(section, entry));
    if (!value.isValid())
        return def;
    // Bytes that are not UTF-8 were written as a byte array (WriteString).
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray().toStdString();
    return EncodeName(value.toString());
}

int Profile::GetInt(const std::string& section, const std::string& entry, int def) const
{
    bool ok = false;
    const int value = Open(FileName())->value(Key(section, entry)).toInt(&ok);
    return ok ? value : def;
}

bool Profile::WriteString(const std::string& section, const std::string& entry, const std::string& value)
{
    const auto settings = Open(FileName());
    const QByteArray bytes = QByteArray::fromStdString(value);
    const QString text = QFile::decodeName(bytes);
    // A path that is not valid in the locale's encoding is kept as raw bytes
    // rather than losing the bytes that do not decode.
    if (QFile::encodeName(text) == bytes)
        settings->setValue(Key(section, entry), text);
    else
        settings->setValue(Key(section, entry), bytes);
    return Flush(*settings);
}

bool Profile::WriteInt(const std::string& section, const std::string& entry, int value)
{
    const auto settings = Open(FileName());
    settings->setValue(Key(section, entry), value);
    return Flush(*settings);
}

bool Profile::RemoveSection(const std::string& section)
{
    const auto settings = Open(FileName());
    settings->remove(UiText(section));
    return Flush(*settings);
}

void Profile::Remove()
{
    QFile::remove(DecodeName(FileName()));
    // rmdir refuses a folder that still holds anything: exactly "when empty".
    QDir().rmdir(DecodeName(FolderName()));
}

}  // namespace platform
