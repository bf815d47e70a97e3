#include "core/header/brotli.h"

#include <brotli/encode.h>

#include <new>

namespace core {

std::string Brotli(std::string_view data)
{
    std::string out(BrotliEncoderMaxCompressedSize(data.size()), '\0');
    std::size_t size = out.size();
    // The bound is 0 only when the input is too large to promise anything.
    if (size == 0
        || !BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, data.size(),
                                  reinterpret_cast<const std::uint8_t*>(data.data()), &size,
                                  reinterpret_cast<std::uint8_t*>(out.data())))
        throw std::bad_alloc();
    out.resize(size);
    return out;
}

}  // namespace core
