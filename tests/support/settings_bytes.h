#pragma once
// The bytes of a settings file, for tests that start from one: the count as
// 32-bit little endian, ten counted strings and the output path. Every text
// must be shorter than 255 bytes, so that its length is one byte.

#include <cstdint>
#include <string>
#include <vector>

namespace testfiles {

// `count` is the stored count; by default the number of `files`.
inline std::string SettingsBytes(const std::vector<std::string>& files, const std::string& output, int count = -1)
{
    const auto n = static_cast<std::uint32_t>(count < 0 ? static_cast<int>(files.size()) : count);
    std::string bytes;
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>((n >> (8 * i)) & 0xFF);
    for (std::size_t i = 0; i < 10; ++i) {
        const std::string text = i < files.size() ? files[i] : std::string();
        bytes += static_cast<char>(text.size());
        bytes += text;
    }
    bytes += static_cast<char>(output.size());
    bytes += output;
    return bytes;
}

}  // namespace testfiles
