#include "core/header/brotli.h"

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
    std::string out(BrotliEncoderMaxCompressedSize(data.size()), '\0');
    std::size_t size = out.size();
    // The bound is 0 only when the input is too large to promise anything.
    if (size == 0
        || !BrotliEncoderCompress(kQuality, kWindow, kMode, data.size(),
                                  reinterpret_cast<const std::uint8_t*>(data.data()), &size,
                                  reinterpret_cast<std::uint8_t*>(out.data())))
        throw std::bad_alloc();
    out.resize(size);
    return out;
}

std::string BrotliSettings()
{
    const std::uint32_t version = BrotliEncoderVersion();
    return "br " + std::to_string(version >> 24) + '.' + std::to_string(version >> 12 & 0xfff) + '.'
           + std::to_string(version & 0xfff) + " quality " + std::to_string(kQuality) + " window "
           + std::to_string(kWindow) + " mode " + std::to_string(static_cast<int>(kMode));
}

}  // namespace core
