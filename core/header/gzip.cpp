#include "core/header/gzip.h"

#include "core/header/compressed_output.h"

#include <libdeflate.h>

#include <memory>
#include <new>

namespace core {

namespace {

// libdeflate's highest level: slower than zlib's best, and smaller; the
// header is written once and served many times. Its gzip header carries
// modification time 0 and the "unknown" system byte.
constexpr int kLevel = 12;

struct CompressorDeleter {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

}  // namespace

std::string Gzip(std::string_view data)
{
    const std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(libdeflate_alloc_compressor(kLevel));
    if (!compressor)
        throw std::bad_alloc();
    // The bound is what the library promises to fit in.
    return CompressToString(libdeflate_gzip_compress_bound(compressor.get(), data.size()),
                            [&](char* out, std::size_t bound) {
                                return libdeflate_gzip_compress(compressor.get(), data.data(), data.size(), out,
                                                                bound);
                            });
}

std::string GzipSettings()
{
    // "libdeflate/VERSION", not "libdeflate VERSION": lintian takes "deflate"
    // followed by a version for an embedded copy of zlib.
    return "gzip libdeflate/" LIBDEFLATE_VERSION_STRING " level " + std::to_string(kLevel);
}

bool WorthCompressing(std::size_t originalSize, std::size_t compressedSize, int minSavingPercent)
{
    if (compressedSize >= originalSize)
        return false;
    // saved * 100 >= original * percent, split so that no product overflows.
    const std::size_t saved = originalSize - compressedSize;
    const auto percent = static_cast<std::size_t>(minSavingPercent);
    const std::size_t needed = originalSize / 100 * percent + (originalSize % 100 * percent + 99) / 100;
    return saved >= needed;
}

}  // namespace core
