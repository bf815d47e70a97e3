#pragma once
// A folder of compressed variants, so that a file whose bytes did not change
// is never compressed again. Each entry is named by its key (the source's
// content hash, the codec with its level and settings, the libraries' and
// the converter's versions) and carries the hash of its payload, so a
// damaged, truncated or foreign file is never served. Entries are written
// by the same safe replace as the header, so converters sharing a folder
// never read a half-written one; the folder may be deleted at any time.

#include "core/files/file_error.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// What a variant is made from and how: two keys are equal only when the
// bytes they stand for are.
struct VariantKey {
    std::string contentHash;  // ContentHash of the source's bytes
    std::string codec;        // the codec's name, level, settings and versions
};

// The XXH3 128-bit hash of `bytes` as 32 lowercase hex digits.
std::string ContentHash(std::string_view bytes);

class VariantCache {
public:
    // Keeps its entries in `folder` (made when the first entry is stored) and
    // at most `maxBytes` of them after Trim.
    VariantCache(std::string folder, std::uint64_t maxBytes);

    // Whether an entry holds a payload under `key`, which it then puts in
    // `payload`, in the room `payload` has: a run that takes many entries
    // through one string touches its pages once. False when there is none
    // or the entry does not hold what it claims (it is then left for Store
    // to replace), with `payload` holding nothing of worth. A hit counts as
    // a use for Trim. Never throws but bad_alloc.
    bool Find(const VariantKey& key, std::string& payload) const;

    // Stores `payload` under `key`, replacing what is there. Gives the
    // error that kept it from being written (naming the entry's file).
    std::optional<FileError> Store(const VariantKey& key, std::string_view payload) const;

    // Removes the least recently used entries until the rest take at most
    // the folder's bound. Entries another converter removes meanwhile are
    // no error; nothing else in the folder is touched.
    void Trim() const;

    const std::string& folder() const { return folder_; }

private:
    std::string EntryName(const VariantKey& key) const;

    std::string folder_;  // ending with a separator
    std::uint64_t maxBytes_;
};

}  // namespace core
