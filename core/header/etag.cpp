/*
 * Hashes bytes with 64-bit XXH3, at once or in pieces, and spells the hash as a quoted tag. Both
 * ways end in Quoted, so they give the same text for the same bytes.
 */
#include "core/header/etag.h"

#include <cstdio>
#include <new>
#include <xxhash.h>

namespace core {

namespace {

std::string Quoted(XXH64_hash_t hash)
{
    // Two quotes, 16 digits and the NUL take 19 bytes.
    char text[20];
    std::snprintf(text, sizeof text, "\"%016llx\"", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace

std::string ETag(std::string_view stored)
{
    // XXH3's output is fixed across versions, platforms and byte orders.
    return Quoted(XXH3_64bits(stored.data(), stored.size()));
}

void ETagHasher::StateDeleter::operator()(XXH3_state_s* state) const
{
    XXH3_freeState(state);
}

ETagHasher::ETagHasher() : state_(XXH3_createState())
{
    if (!state_)
        throw std::bad_alloc();
    // A new state must be reset before its first update.
    Reset();
}

ETagHasher::~ETagHasher() = default;

void ETagHasher::Reset()
{
    XXH3_64bits_reset(state_.get());
}

void ETagHasher::Update(const unsigned char* data, std::size_t size)
{
    XXH3_64bits_update(state_.get(), data, size);
}

std::string ETagHasher::Tag() const
{
    // The digest leaves the state as it was, so more updates may follow.
    return Quoted(XXH3_64bits_digest(state_.get()));
}

}  // namespace core
