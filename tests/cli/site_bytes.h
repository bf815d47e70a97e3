#pragma once
// Bytes for a test site: text that compresses to a few percent, and noise
// that no compressor shrinks.

#include <cstddef>
#include <cstdint>
#include <string>

namespace clitest {

inline std::string Text(int lines, const std::string& word = "entry")
{
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += "<li class=\"item\">" + word + " " + std::to_string(i % 7) + "</li>\n";
    return text;
}

inline std::string Noise(std::size_t size)
{
    std::string bytes;
    std::uint32_t state = 7;
    while (bytes.size() < size) {
        state = state * 1103515245u + 12345u;
        bytes += static_cast<char>(state >> 24);
    }
    return bytes;
}

}  // namespace clitest
