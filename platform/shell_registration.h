#pragma once
// The desktop's knowledge of our document type. On Windows: the type's keys
// under HKEY_CURRENT_USER\Software\Classes (no administrator rights), the
// extension's only while no other type claims it. On Linux, the freedesktop way: a
// shared-mime-info package that maps the extension to a MIME type, a
// desktop entry that opens such a file with this executable, and the icons
// that both name, in the hicolor theme. All live in
// the user's data folder ($XDG_DATA_HOME, else ~/.local/share), are
// rewritten only when their content differs, and any failure is silently
// skipped: start-up never depends on them.

#include <functional>
#include <string>
#include <vector>

namespace platform {

struct ShellIcon {
    std::string path;   // under the hicolor theme: "48x48/apps/orvane.png"
    std::string bytes;  // the image file's content
};

struct ShellFileType {
    std::string fileName;    // base name of both files: "orvane"
    std::string mimeType;    // "application/x-orvane"
    std::string typeName;    // the type's description: "Orvane.Document"
    std::string extension;   // with the dot: ".orvd"
    std::string appName;     // the desktop entry's Name
    std::string executable;  // the command, a full path or a name on PATH
    std::string icon;        // icon name in the icon theme
    std::vector<ShellIcon> icons;
    std::string typeId;      // Windows: the type's key in the registry's classes, "Orvane.Document"
};

// The shared-mime-info package: the type, its description and "*<ext>".
std::string MimePackageXml(const ShellFileType& type);
// The desktop entry: Exec is the executable, quoted as the desktop entry
// format requires, followed by "%f" and the MIME type that it opens. Without
// a MIME type it is a launcher: the executable alone, opening no files.
// Empty when the executable's path is not valid UTF-8, which a desktop entry
// cannot hold.
std::string DesktopEntry(const ShellFileType& type);

// True when a mime/globs2 file in the user's or the system's data folders
// maps "*<ext>" to a type other than ours: another program owns it.
bool ExtensionOwnedByOther(const ShellFileType& type);

// Runs the MIME database update for the given "mime" folder without waiting
// for it; does nothing when update-mime-database is not installed.
void RefreshMimeDatabase(const std::string& mimeFolder);
// Runs the desktop database update (the index from MIME type to desktop
// entry) for the given "applications" folder without waiting for it; does
// nothing when update-desktop-database is not installed.
void RefreshDesktopDatabase(const std::string& applicationsFolder);

// The updates of the desktop's caches that follow a change of the files they
// index; each is given the folder it indexes.
struct DatabaseUpdates {
    std::function<void(const std::string& mimeFolder)> mime = RefreshMimeDatabase;
    std::function<void(const std::string& applicationsFolder)> desktop = RefreshDesktopDatabase;
};

// Writes <data>/applications/<fileName>.desktop, each icon under
// <data>/icons/hicolor and, when there is an extension that no other program
// owns, <data>/mime/packages/<fileName>.xml, each only when its content
// differs; removes nothing. After writing the desktop entry, the desktop
// database is updated; after writing the MIME package, the MIME database.
void RegisterShellFileTypes(const ShellFileType& type, const DatabaseUpdates& updates = {});

// Takes back what RegisterShellFileTypes installed for `type.executable` in
// the user's data folder, writing nothing. The desktop entry goes when its
// command is that executable; when another copy's or another program's entry
// stands in its place, everything stays, since the icons and the MIME package
// serve that entry. Otherwise the icons and the MIME package go where their
// content is exactly what registration writes (a file of another program, or
// of another version, stays). The databases are updated as after
// registering, for what was removed. Silent on failure.
void UnregisterShellFileTypes(const ShellFileType& type, const DatabaseUpdates& updates = {});

}  // namespace platform
