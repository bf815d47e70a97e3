#include "core/header/compressed_variants.h"

#include "core/header/brotli.h"
#include "core/header/gzip.h"
#include "core/version.h"

namespace core {

namespace {

VariantKey KeyFor(std::string_view contentHash, const std::string& settings)
{
    // A new converter may spell the same settings differently.
    return {.contentHash = std::string(contentHash), .codec = settings + " orvane " + kProductVersion};
}

// One variant: from the cache, else made by `compress` and stored.
template <class Compress>
std::string Variant(std::string_view bytes, std::string_view contentHash, const std::string& settings,
                    Compress compress, const VariantCache* cache, std::optional<FileError>& cacheError)
{
    if (cache == nullptr)
        return compress(bytes);
    const VariantKey key = KeyFor(contentHash, settings);
    if (std::optional<std::string> found = cache->Find(key))
        return std::move(*found);
    std::string made = compress(bytes);
    if (auto err = cache->Store(key, made); err && !cacheError)
        cacheError = std::move(err);
    return made;
}

}  // namespace

CompressedVariants CompressVariants(std::string_view bytes, std::string_view contentHash, bool brotli,
                                    const VariantCache* cache, std::optional<FileError>& cacheError)
{
    CompressedVariants variants;
    variants.gzip = Variant(bytes, contentHash, GzipSettings(), Gzip, cache, cacheError);
    if (brotli)
        variants.brotli = Variant(bytes, contentHash, BrotliSettings(), Brotli, cache, cacheError);
    return variants;
}

std::optional<CompressedVariants> CachedVariants(std::string_view contentHash, bool brotli, const VariantCache& cache)
{
    CompressedVariants variants;
    std::optional<std::string> gzip = cache.Find(KeyFor(contentHash, GzipSettings()));
    if (!gzip)
        return std::nullopt;
    variants.gzip = std::move(*gzip);
    if (brotli) {
        variants.brotli = cache.Find(KeyFor(contentHash, BrotliSettings()));
        if (!variants.brotli)
            return std::nullopt;
    }
    return variants;
}

}  // namespace core
