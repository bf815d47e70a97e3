/*
 * Makes the gzip and brotli variants of a source, or takes them from a cache. Both entry points
 * build their keys with KeyFor from the content hash and the codec's settings, so what
 * CompressVariants stores is what CachedVariants looks for. A failed store is only reported; the
 * variant just made is still used.
 */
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

// One variant, into `variant`: from the cache, else made by `compress` and
// stored.
template <class Compress>
void Variant(std::string_view bytes, std::string_view contentHash, const std::string& settings, Compress compress,
             const VariantCache* cache, std::optional<FileError>& cacheError, std::string& variant)
{
    if (cache == nullptr) {
        variant = compress(bytes);
        return;
    }
    const VariantKey key = KeyFor(contentHash, settings);
    if (cache->Find(key, variant))
        return;
    variant = compress(bytes);
    // Gzip goes first, so when both stores fail its error is the one kept.
    if (auto err = cache->Store(key, variant); err && !cacheError)
        cacheError = std::move(err);
}

}  // namespace

void CompressVariants(std::string_view bytes, std::string_view contentHash, bool brotli, const VariantCache* cache,
                      std::optional<FileError>& cacheError, CompressedVariants& variants)
{
    Variant(bytes, contentHash, GzipSettings(), Gzip, cache, cacheError, variants.gzip);
    if (!brotli) {
        // A reused `variants` would otherwise still carry the brotli bytes of an earlier source.
        variants.brotli.reset();
        return;
    }
    // A string already there is passed on for its room; emplace makes an empty one only when there
    // is none.
    Variant(bytes, contentHash, BrotliSettings(), Brotli, cache, cacheError,
            variants.brotli ? *variants.brotli : variants.brotli.emplace());
}

bool CachedVariants(std::string_view contentHash, bool brotli, const VariantCache& cache, CompressedVariants& variants)
{
    // A gzip miss returns before brotli is touched, so an earlier source's brotli may still be in
    // `variants`.
    if (!cache.Find(KeyFor(contentHash, GzipSettings()), variants.gzip))
        return false;
    if (!brotli) {
        variants.brotli.reset();
        return true;
    }
    return cache.Find(KeyFor(contentHash, BrotliSettings()),
                      variants.brotli ? *variants.brotli : variants.brotli.emplace());
}

}  // namespace core
