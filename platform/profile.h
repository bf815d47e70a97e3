#pragma once
// The user's profile: small named values kept between runs (the recent-file
// list, a few settings), grouped in sections. On Linux it is an INI file in
// the user's configuration folder ($XDG_CONFIG_HOME, else ~/.config), in a
// folder named for the organization key, named for the application:
// <config>/<key>/<app>.ini; on Windows the registry's
// HKEY_CURRENT_USER\Software\<key>\<app>, one key per section. Nothing
// here fails loudly: a profile that cannot be read reads as empty, and a
// write that fails only returns false.

#include <string>

namespace platform {

class Profile {
public:
    // The folder is looked up anew on every use, so a changed
    // XDG_CONFIG_HOME takes effect at once.
    Profile(std::string registryKey, std::string appName);

    // Where the profile lives: the INI file's name, or the registry key's path.
    std::string FileName() const;

    // The value, or `def` when the entry is missing or unreadable. Values are
    // byte strings and come back exactly as written.
    std::string GetString(const std::string& section, const std::string& entry, const std::string& def) const;
    // The value as a number, or `def` when missing or not a number.
    int GetInt(const std::string& section, const std::string& entry, int def) const;

    bool WriteString(const std::string& section, const std::string& entry, const std::string& value);
    bool WriteInt(const std::string& section, const std::string& entry, int value);
    // Removes the section with all its entries.
    bool RemoveSection(const std::string& section);

    // Deletes the profile file, then the organization's folder when nothing
    // else is left in it. Missing files are no error.
    void Remove();

private:
    std::string FolderName() const;

    std::string m_strRegistryKey;
    std::string m_strAppName;
};

}  // namespace platform
