/*
 * Keeps a fixed number of recent paths, turns them into menu texts and stores them in a profile
 * section. Unused slots are empty strings, and changes keep the number of slots constant, so
 * GetSize is the capacity and not the number of used entries. Paths are made full on entry, which
 * lets plain byte comparison find duplicates.
 */
#include "platform/recent_file_list.h"

#include "core/path_rules.h"
#include "platform/full_path.h"
#include "platform/profile.h"

#include <algorithm>

namespace platform {

std::string AbbreviateName(const std::string& path, std::size_t maxLength)
{
    if (path.size() <= maxLength)
        return path;
    const std::string name(core::GetFilePart(path, "/"));
    if (maxLength < name.size() || name.size() == path.size())
        return name;
    const std::size_t lastSlash = path.size() - name.size() - 1;

    // Keep the root and the first folder, like a drive and its first folder,
    // when another folder follows it.
    std::size_t kept = 0;
    if (path[0] == '/') {
        const std::size_t second = path.find('/', 1);
        if (second < lastSlash)
            kept = second;
    }
    // The 5 is "/..." plus the slash before the name, the shortest form that still shows the kept
    // folder.
    if (maxLength < kept + 5 + name.size())
        return name;

    // Drop leading folders until "/..." and the rest fit; "/name" always does.
    std::size_t rest = path.find('/', kept);
    // With a limit of 30, "/home/user/projects/web/setting.orvd" keeps "/home" and tries 40, 35
    // and then 26 bytes, giving "/home/.../web/setting.orvd".
    while (kept + 4 + (path.size() - rest) > maxLength)
        rest = path.find('/', rest + 1);
    return path.substr(0, kept) + "/..." + path.substr(rest);
}

// A negative size counts as 0, since the cast would turn it into a huge number.
CRecentFileList::CRecentFileList(std::string section, std::string entryFormat, int size, std::size_t maxDisplayLength)
    : m_strSectionName(std::move(section))
    , m_strEntryFormat(std::move(entryFormat))
    , m_nMaxDisplayLength(maxDisplayLength)
    , m_arrNames(static_cast<std::size_t>(std::max(size, 0)))
{
}

void CRecentFileList::Add(const std::string& path)
{
    // The search below needs a last element to stop at.
    if (m_arrNames.empty())
        return;
    const auto full = FullPath(path);
    if (!full)
        return;
    // Linux file names are case-sensitive: the same file has the same bytes.
    auto found = std::find(m_arrNames.begin(), m_arrNames.end() - 1, *full);
    // When nothing matched, `found` is the last slot, so the oldest entry comes to the front and
    // is overwritten. Adding B to A, B, C gives B, A, C.
    std::rotate(m_arrNames.begin(), found, found + 1);
    m_arrNames.front() = *full;
}

void CRecentFileList::Remove(int index)
{
    if (index < 0 || index >= GetSize())
        return;
    m_arrNames.erase(m_arrNames.begin() + index);
    // Refills the freed slot so that the capacity stays the same.
    m_arrNames.emplace_back();
}

std::string CRecentFileList::GetDisplayName(int index, const std::string& currentDir) const
{
    // An index outside the list throws, as operator[] uses at().
    const std::string& path = (*this)[index];
    if (path.empty())
        return {};
    // No '/' may follow the prefix, which rules out files in subfolders.
    const bool inCurrentDir = !currentDir.empty() && path.size() > currentDir.size()
        && path.compare(0, currentDir.size(), currentDir) == 0
        && path.find('/', currentDir.size()) == std::string::npos;
    return inCurrentDir ? DisplayTitle(path) : AbbreviateName(path, m_nMaxDisplayLength);
}

std::string CRecentFileList::GetMenuText(int index, const std::string& currentDir) const
{
    const std::string name = GetDisplayName(index, currentDir);
    if (name.empty())
        return {};
    const int number = index + 1;
    // The mnemonic is the last digit, so 10 is reached with "0".
    std::string text = number < 10 ? "&" + std::to_string(number) + " "
                                   : std::to_string(number / 10) + "&" + std::to_string(number % 10) + " ";
    for (char c : name) {
        if (c == '&')
            text += '&';
        text += c;
    }
    return text;
}

std::string CRecentFileList::EntryName(int index) const
{
    // Index 0 with "File%d" gives "File1"; only the first "%d" is replaced.
    std::string name = m_strEntryFormat;
    const std::size_t at = name.find("%d");
    if (at != std::string::npos)
        name.replace(at, 2, std::to_string(index + 1));
    return name;
}

void CRecentFileList::ReadList(const Profile& profile)
{
    // A hand-edited profile may leave gaps; the menu numbers entries without
    // them, so the entries close up.
    std::vector<std::string> names;
    for (int i = 0; i < GetSize(); ++i) {
        if (auto full = FullPath(profile.GetString(m_strSectionName, EntryName(i), "")))
            names.push_back(std::move(*full));
    }
    // Pads with empty slots back to the full capacity.
    names.resize(m_arrNames.size());
    m_arrNames = std::move(names);
}

void CRecentFileList::WriteList(Profile& profile) const
{
    // Clearing first keeps entries of an earlier, longer list from surviving behind the new ones.
    profile.RemoveSection(m_strSectionName);
    for (int i = 0; i < GetSize(); ++i) {
        if (!m_arrNames[static_cast<std::size_t>(i)].empty())
            profile.WriteString(m_strSectionName, EntryName(i), DisplayPath(m_arrNames[static_cast<std::size_t>(i)]));
    }
}

}  // namespace platform
