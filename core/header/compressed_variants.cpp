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
    if (std::string found; cache->Find(key, found))
        return found;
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

bool CachedVariants(std::string_view contentHash, bool brotli, const VariantCache& cache, CompressedVariants& variants)
{
    if (!cache.Find(KeyFor(contentHash, GzipSettings()), variants.gzip))
        return false;
    if (!brotli) {
        variants.brotli.reset();
        return true;
    }
    if (!variants.brotli)
        variants.brotli.emplace();
    return cache.Find(KeyFor(contentHash, BrotliSettings()), *variants.brotli);
}

}  // namespace core
