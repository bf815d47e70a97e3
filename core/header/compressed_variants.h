#pragma once
// The compressed variants of one source, made or taken from a cache.

#include "core/files/file_error.h"
#include "core/header/variant_cache.h"

#include <optional>
#include <string>
#include <string_view>

namespace core {

struct CompressedVariants {
    std::string gzip;
    std::optional<std::string> brotli;  // when asked for
};

// Gzip of `bytes` and, with `brotli`, Brotli of them, into `variants` (in
// the room its strings have, for what comes from the cache). With a
// `cache`, each variant it holds for these bytes, whose ContentHash is
// `contentHash`, is taken from it and every other one is stored there; an
// entry that could not be stored goes into `cacheError` unless that holds
// one already, and the run goes on without it. Without a cache
// `contentHash` is not read. The bytes are the same with or without the
// cache. Throws std::bad_alloc, and `variants` then holds nothing of worth.
void CompressVariants(std::string_view bytes, std::string_view contentHash, bool brotli, const VariantCache* cache,
                      std::optional<FileError>& cacheError, CompressedVariants& variants);

// Whether `cache` holds every variant asked for (gzip, and Brotli with
// `brotli`) of bytes whose ContentHash is `contentHash`; they are then in
// `variants`, in the room its strings have (see VariantCache::Find). On
// false `variants` holds nothing of worth. Throws std::bad_alloc.
bool CachedVariants(std::string_view contentHash, bool brotli, const VariantCache& cache, CompressedVariants& variants);

}  // namespace core
