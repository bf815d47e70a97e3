/*
 * Compresses a whole buffer in one call to the brotli encoder, and spells out the settings that
 * shape the result. Both functions read the same three constants, so a change of quality, window
 * or mode alters the settings text along with the bytes.
 */
#include "core/header/brotli.h"

#include "core/header/compressed_output.h"

#include <brotli/encode.h>

#include <cstdint>
#include <new>

namespace core {

namespace {

constexpr int kQuality = BROTLI_MAX_QUALITY;
constexpr int kWindow = BROTLI_DEFAULT_WINDOW;
constexpr BrotliEncoderMode kMode = BROTLI_MODE_GENERIC;

}  // namespace

std::string Brotli(std::string_view data)
{
    // The bound is 0 only when the input is too large to promise anything.
    const std::size_t bound = BrotliEncoderMaxCompressedSize(data.size());
    if (bound == 0)
        throw std::bad_alloc();
    return CompressToString(bound, [&](char* out, std::size_t room) {
        // Holds the room at `out` going in and the bytes written coming back. A failed call
        // becomes 0, which CompressToString turns into std::bad_alloc.
        std::size_t size = room;
        return BrotliEncoderCompress(kQuality, kWindow, kMode, data.size(),
                                     reinterpret_cast<const std::uint8_t*>(data.data()), &size,
                                     reinterpret_cast<std::uint8_t*>(out))
                   ? size
                   : std::size_t{0};
    });
}

std::string BrotliSettings()
{
    const std::uint32_t version = BrotliEncoderVersion();
    // The major number sits above bit 24, minor and patch in 12 bits each: 0x2003004 reads as
    // 2.3.4.
    return "br " + std::to_string(version >> 24) + '.' + std::to_string(version >> 12 & 0xfff) + '.'
           + std::to_string(version & 0xfff) + " quality " + std::to_string(kQuality) + " window "
           + std::to_string(kWindow) + " mode " + std::to_string(static_cast<int>(kMode));
}

}  // namespace core
