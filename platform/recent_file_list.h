#pragma once
// The recent-file list: the last files opened or saved under a new name,
// most recent first, as the File menu shows them.

#include <string>
#include <vector>

namespace platform {

class Profile;

// `path` shortened to at most `maxLength` bytes for a menu: the root and the
// first folder stay, further leading folders give way to "..." until it
// fits ("/home/.../web/setting.orvd"). When even that cannot fit, the file
// name alone, however long.
std::string AbbreviateName(const std::string& path, std::size_t maxLength);

class CRecentFileList {
public:
    // `entryFormat` names the profile entries with "%d" for the number from
    // 1 ("File%d"); `size` is the number of entries kept.
    CRecentFileList(std::string section, std::string entryFormat, int size, std::size_t maxDisplayLength = 30);

    int GetSize() const { return static_cast<int>(m_arrNames.size()); }
    // Full path of entry `index` (0 is the most recent); empty when unused.
    const std::string& operator[](int index) const { return m_arrNames.at(static_cast<std::size_t>(index)); }

    // Puts the full path of `path` on top. An entry with the same bytes moves
    // up from where it was; otherwise the oldest entry falls off when the
    // list is full. A path that cannot be made full is ignored.
    void Add(const std::string& path);
    // Drops entry `index`; the entries after it move up. Out of range: nothing.
    void Remove(int index);

    // The name a menu shows for entry `index`: the file's display title when
    // it lies directly in `currentDir` (which ends with '/'), else the path
    // abbreviated to the display length. Empty for an unused entry.
    std::string GetDisplayName(int index, const std::string& currentDir) const;
    // The menu item's text: "&1 " to "&9 ", "1&0 " for the tenth, then the
    // display name with every '&' doubled. Empty for an unused entry.
    std::string GetMenuText(int index, const std::string& currentDir) const;

    // Replaces the entries with those of the profile's section, in their
    // order, as full paths; missing entries are skipped.
    void ReadList(const Profile& profile);
    // Replaces the profile's section with the used entries, written as the
    // system's users read paths (DisplayPath: '\' between folders on
    // Windows, as other programs' lists in the registry hold them).
    void WriteList(Profile& profile) const;

private:
    std::string EntryName(int index) const;

    std::string m_strSectionName;
    std::string m_strEntryFormat;
    std::size_t m_nMaxDisplayLength;
    std::vector<std::string> m_arrNames;
};

}  // namespace platform
