#pragma once
// The rules that the values of orvane-convert's options follow. Each rule is
// one function that both checks a value and gives what it means, so that the
// parser, the fuzz target and the CMake agreement test read the same verdict.

#include "core/header/cache_policy.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

// The rules, each named once; cli/option_table.h gives each its row.
enum class ValueRuleId {
    any,
    formName,
    identifier,
    percentage,
    sectionName,
    alignment,
    urlPrefix,
    fallbackFile,
    cacheRule,
    size,
    jobCount,
};

// A decimal number of ASCII digits only, leading zeros allowed, no more than
// `max`; none for anything else (a sign, a space, an empty text).
std::optional<std::uint64_t> DecimalUpTo(std::string_view text, std::uint64_t max);

// 0 to 100 (--gzip-min-saving).
std::optional<int> Percentage(std::string_view text);

// A power of two from 1 to 65536 (--align).
std::optional<unsigned> Alignment(std::string_view text);

// A size in bytes, or with a K (1024) or M (1024 * 1024) suffix, of twelve
// digits at most (--budget).
std::optional<std::uint64_t> Size(std::string_view text);

// A number of threads from 1 to 1024 (--jobs).
std::optional<unsigned> JobCount(std::string_view text);

// Letters, digits, '_', '.' and '$', at least one (--section).
bool IsSectionName(std::string_view text);

// The URL path that every served path starts with (--url-prefix): empty or a
// '/' and printable bytes other than '?' and '#'; trailing '/' dropped.
std::optional<std::string> UrlPrefix(std::string_view text);
// Why `text` is no --url-prefix; `none` when UrlPrefix takes it.
enum class UrlPrefixFlaw { none, noSlash, unprintable, query };
UrlPrefixFlaw UrlPrefixFlawOf(std::string_view text);

// A relative URL path that names a file (--spa-fallback): leading '/' dropped,
// something left that does not end with '/'.
std::optional<std::string> FallbackFile(std::string_view text);

// PATTERN=VALUE (--cache-control): a pattern of at least one byte before the
// first '=', a value of printable bytes after it, which a server may send.
std::optional<core::CacheRule> CacheRuleOf(std::string_view text);

}  // namespace cli
