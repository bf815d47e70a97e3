#include "core/header/variant_cache.h"

#include "core/files/file_system.h"
#include "core/files/parent_folders.h"
#include "core/files/replacing_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>
#include <xxhash.h>

namespace core {

namespace {

// The first line of every entry; a new layout gets a new one, so that an
// older converter's entries read as foreign and are replaced.
constexpr std::string_view kMagic = "orvane variant 1\n";
constexpr std::string_view kSuffix = ".variant";
constexpr std::size_t kHashDigits = 32;

std::string Hex(XXH128_hash_t hash)
{
    char text[kHashDigits + 1];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(hash.high64),
                  static_cast<unsigned long long>(hash.low64));
    return text;
}

// What precedes the payload: the magic, the whole key (names are hashes, and
// two keys must never share an entry), the payload's hash and length.
std::string KeyLines(const VariantKey& key)
{
    return std::string(kMagic) + key.contentHash + '\n' + key.codec + '\n';
}

std::string EntryHead(const VariantKey& key, std::string_view payload)
{
    return KeyLines(key) + ContentHash(payload) + '\n' + std::to_string(payload.size()) + '\n';
}

bool IsEntryName(const std::string& name)
{
    return name.size() == kHashDigits + kSuffix.size() && name.ends_with(kSuffix)
        && std::all_of(name.begin(), name.begin() + kHashDigits,
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

std::string ContentHash(std::string_view bytes)
{
    // XXH3's output is fixed across versions, platforms and byte orders.
    return Hex(XXH3_128bits(bytes.data(), bytes.size()));
}

VariantCache::VariantCache(std::string folder, std::uint64_t maxBytes) : folder_(std::move(folder)), maxBytes_(maxBytes)
{
    if (!folder_.empty() && kFileNameSeparators.find(folder_.back()) == std::string_view::npos)
        folder_ += '/';
}

std::string VariantCache::EntryName(const VariantKey& key) const
{
    const std::string text = key.contentHash + '\n' + key.codec;
    return folder_ + Hex(XXH3_128bits(text.data(), text.size())) + std::string(kSuffix);
}

bool VariantCache::Find(const VariantKey& key, std::string& payload) const
{
    // The whole entry is read into the payload's room, and the head taken
    // off its front once it checks out.
    const std::string name = EntryName(key);
    if (ReadWholeFile(name, payload) != 0)
        return false;
    // After the key, the head claims the payload's hash and length; what
    // follows must have both.
    const std::string keyLines = KeyLines(key);
    if (!payload.starts_with(keyLines))
        return false;
    const std::size_t lengthEnd = payload.find('\n', keyLines.size() + kHashDigits + 1);
    if (lengthEnd == std::string::npos)
        return false;
    const std::string_view entry(payload);
    if (entry.substr(0, lengthEnd + 1) != EntryHead(key, entry.substr(lengthEnd + 1)))
        return false;
    std::error_code ignored;
    std::filesystem::last_write_time(ToFsPath(name), std::filesystem::file_time_type::clock::now(), ignored);
    // The payload moves to the front of the bytes already read: a copy into
    // new memory would touch as many new pages again.
    payload.erase(0, lengthEnd + 1);
    return true;
}

std::optional<FileError> VariantCache::Store(const VariantKey& key, std::string_view payload) const
{
    const std::string name = EntryName(key);
    if (auto err = MakeParentFolders(name))
        return err;
    const std::string head = EntryHead(key, payload);
    ReplacingFile file(name);
    if (auto err = file.Open())
        return err;
    if (auto err = file.Write(head.data(), head.size()))
        return err;
    if (auto err = file.Write(payload.data(), payload.size()))
        return err;
    return file.Finish();
}

void VariantCache::Trim() const
{
    struct Entry {
        std::filesystem::file_time_type used;
        std::uint64_t size;
        std::filesystem::path path;
    };
    std::vector<Entry> entries;
    std::uint64_t total = 0;
    std::error_code err;
    for (const auto& item : std::filesystem::directory_iterator(ToFsPath(folder_), err)) {
        std::error_code statErr;
        if (!IsEntryName(FromFsPath(item.path().filename())) || !item.is_regular_file(statErr))
            continue;
        Entry entry{.used = item.last_write_time(statErr), .size = item.file_size(statErr), .path = item.path()};
        // Removed by another converter meanwhile.
        if (statErr)
            continue;
        total += entry.size;
        entries.push_back(std::move(entry));
    }
    if (total <= maxBytes_)
        return;
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; });
    for (const Entry& entry : entries) {
        if (total <= maxBytes_)
            break;
        std::filesystem::remove(entry.path, err);
        total -= entry.size;
    }
}

}  // namespace core
