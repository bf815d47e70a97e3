#pragma once
// The conversion list: up to ten source files and one output header, each a
// stored relative path (backslash-separated bytes, never re-encoded).

#include <array>
#include <cstdint>
#include <string>

namespace core {

struct ConversionList {
    static constexpr int kMaxFiles = 10;

    // Slots 0 .. m_nFileCount-1 are in use, in list order. The slots past the
    // count keep whatever they last held: a settings file stores and restores
    // them unchanged, so nothing may clear them.
    std::array<std::string, kMaxFiles> m_strFile{};
    std::int32_t m_nFileCount = 0;
    std::string m_strOutputFile;

    // Puts `path` into slot m_nFileCount and grows the count.
    // Returns false and changes nothing when the list already holds ten.
    bool Append(const std::string& path);

    // Shifts the entries after `index` down by one and shrinks the count; the
    // slot that drops out of use keeps its text (a copy of the new last entry).
    // Returns false and changes nothing when `index` is not an entry.
    bool Remove(int index);

    // True when the count lies within 0..10, the only range any reader may
    // index the slots by.
    bool CountIsValid() const { return m_nFileCount >= 0 && m_nFileCount <= kMaxFiles; }
};

}  // namespace core
