#include "core/header/etag.h"

#include <cstdio>
#include <xxhash.h>

namespace core {

std::string ETag(std::string_view stored)
{
    // XXH3's output is fixed across versions, platforms and byte orders.
    const XXH64_hash_t hash = XXH3_64bits(stored.data(), stored.size());
    char text[20];
    std::snprintf(text, sizeof text, "\"%016llx\"", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace core
