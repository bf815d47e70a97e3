/*
 * Registers a program and its file type with the desktop by writing files below the user's data
 * folder, and removes them again. Registration writes the desktop entry, then the icons, then a
 * MIME package unless another type already claims the extension. Files are written only when their
 * bytes differ, and the database callbacks run only after a change to the files they cover.
 * Removal first checks that an existing desktop entry starts this executable, then deletes the
 * icons and the package only where they still match what registration would write.
 */
#include "platform/shell_registration.h"

#include "core/ascii.h"
#include "core/files/replacing_file.h"
#include "core/path_rules.h"
#include "platform/qt/qt_text.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <fstream>
#include <optional>
#include <sstream>

#include <unistd.h>

namespace platform {

namespace {

bool IsUtf8(const std::string& s)
{
    // Invalid sequences decode to U+FFFD, which encodes back to different bytes, so the round trip
    // fails for them.
    const QByteArray bytes = QByteArray::fromStdString(s);
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

std::string XmlEscaped(const std::string& s)
{
    std::string out;
    // A single pass over the input, so the '&' of an inserted entity is not escaped again.
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// One argument of an Exec line: quoted when it holds a reserved character,
// with '"', '`', '$' and '\' escaped inside the quotes; then the escapes of
// a string value, which readers undo before they read the quoting.
std::string ExecArgument(const std::string& arg)
{
    static const std::string reserved = " \t\n\"'\\><~|&;$*?#()`";
    std::string quoted;
    const bool quote = arg.find_first_of(reserved) != std::string::npos;
    // The argument a$b becomes "a\$b" here, quotes included, and "a\\$b" after the second loop.
    // '%' is doubled even without quotes, since a single one would start a field code.
    for (char c : arg) {
        if (quote && (c == '"' || c == '`' || c == '$' || c == '\\'))
            quoted += '\\';
        quoted += c;
        if (c == '%')
            quoted += '%';
    }
    if (quote)
        quoted = '"' + quoted + '"';

    std::string value;
    for (char c : quoted) {
        switch (c) {
        case '\\': value += "\\\\"; break;
        case '\n': value += "\\n"; break;
        case '\t': value += "\\t"; break;
        case '\r': value += "\\r"; break;
        default: value += c;
        }
    }
    return value;
}

// No value when the file cannot be opened, which keeps a missing file distinct from an empty one.
std::optional<std::string> ReadWhole(const std::string& fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// True when the file now holds `content`, whether written now or before.
bool WriteIfDifferent(const std::string& fileName, const std::string& content, bool& written)
{
    // Reset first: callers reuse one flag over several calls, and an unchanged file must not leave
    // it set from the call before.
    written = false;
    if (ReadWhole(fileName) == content)
        return true;
    if (!QDir().mkpath(DecodeName(core::GetDirPart(fileName, "/"))))
        return false;
    core::ReplacingFile file(fileName);
    // Open, Write and Finish return true on failure.
    if (file.Open() || file.Write(content.data(), content.size())) {
        file.Abandon();
        return false;
    }
    if (file.Finish())
        return false;
    written = true;
    return true;
}

// True when `entry`'s Exec line starts `executable`, whatever arguments follow.
bool StartsExecutable(const std::string& entry, const std::string& executable)
{
    // The leading newline ties the match to the start of a line; the entry gets one too, so that
    // its first line can match.
    const std::string command = "\nExec=" + ExecArgument(executable);
    const std::size_t at = ("\n" + entry).find(command);
    if (at == std::string::npos)
        return false;
    // The index in `entry` just past the command, less one for the newline added in front. With
    // "Exec=/a b" and the executable /a, `at` is 0, the command has 8 characters and `end` is 7,
    // the space. Checking that character keeps /a from matching /ab.
    const std::size_t end = at + command.size() - 1;
    return end == entry.size() || entry[end] == ' ' || entry[end] == '\n';
}

// Removes `fileName` when it holds exactly `content`; true when it did.
bool RemoveIfEqual(const std::string& fileName, const std::string& content)
{
    return ReadWhole(fileName) == content && ::unlink(fileName.c_str()) == 0;
}

void StartDetached(const char* tool, const std::string& folder)
{
    // Without the tool nothing happens; otherwise it runs on its own, and neither its end nor its
    // result is waited for.
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(tool));
    if (!program.isEmpty())
        QProcess::startDetached(program, {DecodeName(folder)});
}

// The user's data folder, where the registration lives; empty when unknown.
std::string DataHome()
{
    return EncodeName(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

}  // namespace

// The extension has to bring its own dot: ".orvd" gives the glob "*.orvd".
std::string MimePackageXml(const ShellFileType& type)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\""
        + XmlEscaped(type.mimeType)
        + "\">\n"
          "    <comment>"
        + XmlEscaped(type.typeName)
        + "</comment>\n"
          "    <glob pattern=\"*"
        + XmlEscaped(type.extension)
        + "\"/>\n"
          "  </mime-type>\n"
          "</mime-info>\n";
}

std::string DesktopEntry(const ShellFileType& type)
{
    // The empty result makes RegisterShellFileTypes stop before it writes anything.
    if (!IsUtf8(type.executable))
        return {};
    const bool opensFiles = !type.mimeType.empty();
    std::string entry = "[Desktop Entry]\nType=Application\nName=" + type.appName + "\n";
    entry += "Exec=" + ExecArgument(type.executable) + (opensFiles ? " %f\n" : "\n");
    entry += "Icon=" + type.icon + "\n";
    if (opensFiles)
        entry += "MimeType=" + type.mimeType + ";\n";
    return entry + "Terminal=false\nCategories=Development;\n";
}

// Looks for the same glob, ignoring ASCII case, under a different MIME type in any data folder.
// The type's own MIME type does not count, so a program that is already registered can register
// again.
bool ExtensionOwnedByOther(const ShellFileType& type)
{
    const std::string glob = core::ToAsciiLower("*" + type.extension);
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        // Where the file is missing, the first getline fails and the search goes on with the next
        // folder.
        std::ifstream in(EncodeName(dir) + "/mime/globs2");
        std::string line;
        // Lines are "weight:type:glob[:flags]"; '#' starts a comment.
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#')
                continue;
            const std::size_t first = line.find(':');
            const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
            if (second == std::string::npos)
                continue;
            // In "50:text/html:*.html" the colons are at 2 and 12, which gives "text/html" and
            // "*.html". Without a third colon the pattern runs to the end of the line.
            const std::string mime = line.substr(first + 1, second - first - 1);
            const std::size_t third = line.find(':', second + 1);
            const std::string pattern = line.substr(second + 1, third == std::string::npos ? third : third - second - 1);
            if (core::ToAsciiLower(pattern) == glob && mime != type.mimeType)
                return true;
        }
    }
    return false;
}

// The tool reads the packages folder below this one and generates the globs2 file that
// ExtensionOwnedByOther searches.
void RefreshMimeDatabase(const std::string& mimeFolder)
{
    StartDetached("update-mime-database", mimeFolder);
}

void RefreshDesktopDatabase(const std::string& applicationsFolder)
{
    StartDetached("update-desktop-database", applicationsFolder);
}

void RegisterShellFileTypes(const ShellFileType& type, const DatabaseUpdates& updates)
{
    const std::string data = DataHome();
    if (data.empty())
        return;

    // The entry goes first: when it cannot be built or written, icons and MIME package are left
    // alone.
    const std::string entry = DesktopEntry(type);
    bool written = false;
    if (entry.empty() || !WriteIfDifferent(data + "/applications/" + type.fileName + ".desktop", entry, written))
        return;
    if (written && updates.desktop)
        updates.desktop(data + "/applications");
    // A failed icon stops nothing, as the results are ignored.
    for (const ShellIcon& icon : type.icons)
        WriteIfDifferent(data + "/icons/hicolor/" + icon.path, icon.bytes, written);

    // The desktop entry and icons stay in place even when the extension belongs to another type.
    if (type.extension.empty() || ExtensionOwnedByOther(type))
        return;
    if (WriteIfDifferent(data + "/mime/packages/" + type.fileName + ".xml", MimePackageXml(type), written) && written
        && updates.mime)
        updates.mime(data + "/mime");
}

void UnregisterShellFileTypes(const ShellFileType& type, const DatabaseUpdates& updates)
{
    const std::string data = DataHome();
    if (data.empty())
        return;

    const std::string entryFile = data + "/applications/" + type.fileName + ".desktop";
    const std::optional<std::string> entry = ReadWhole(entryFile);
    // An entry that starts another executable ends the removal with everything kept. A missing
    // entry does not: icons and package are still cleaned up.
    if (entry && !StartsExecutable(*entry, type.executable))
        return;
    if (entry && ::unlink(entryFile.c_str()) == 0 && updates.desktop)
        updates.desktop(data + "/applications");
    for (const ShellIcon& icon : type.icons)
        RemoveIfEqual(data + "/icons/hicolor/" + icon.path, icon.bytes);
    if (RemoveIfEqual(data + "/mime/packages/" + type.fileName + ".xml", MimePackageXml(type)) && updates.mime)
        updates.mime(data + "/mime");
}

}  // namespace platform
