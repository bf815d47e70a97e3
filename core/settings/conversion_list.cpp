/*
 * Edits the list in place, keeping the used slots contiguous from 0.
 */
#include "core/settings/conversion_list.h"

namespace core {

bool ConversionList::Append(const std::string& path)
{
    if (m_nFileCount < 0 || m_nFileCount >= kMaxFiles)
        return false;
    m_strFile[m_nFileCount] = path;
    ++m_nFileCount;
    return true;
}

bool ConversionList::Remove(int index)
{
    if (!CountIsValid() || index < 0 || index >= m_nFileCount)
        return false;
    // Removing index 0 from a, b, c leaves b, c, c and a count of 2.
    for (int j = index; j + 1 < m_nFileCount; ++j)
        m_strFile[j] = m_strFile[j + 1];
    --m_nFileCount;
    return true;
}

}  // namespace core
