/*
 * Turns the text of an option's value into its meaning, or into nothing when the text breaks its
 * rule. The numeric rules share one digit parser with an upper limit and add their own checks or a
 * unit; the others trim slashes, split or scan bytes. No function keeps state or prints: the
 * returned value is the whole verdict.
 */
#include "cli/option_values.h"

#include <algorithm>

namespace cli {

namespace {

bool Printable(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

}  // namespace

std::optional<std::uint64_t> DecimalUpTo(std::string_view text, std::uint64_t max)
{
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tested before the multiplication, so value can neither pass max nor wrap: with max 100,
        // "101" stops at its last digit because 10 > (100 - 1) / 10 = 9. This needs max to be at
        // least 9, or max - digit could wrap.
        if (value > (max - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

std::optional<int> Percentage(std::string_view text)
{
    const auto value = DecimalUpTo(text, 100);
    if (!value)
        return std::nullopt;
    return static_cast<int>(*value);
}

std::optional<unsigned> Alignment(std::string_view text)
{
    const auto value = DecimalUpTo(text, 65536);
    // Zero needs a test of its own, since 0 & (0 - 1) is also 0. 8 & 7 is 0 and passes; 6 & 5 is 4
    // and is refused.
    if (!value || *value == 0 || (*value & (*value - 1)) != 0)
        return std::nullopt;
    return static_cast<unsigned>(*value);
}

std::optional<unsigned> JobCount(std::string_view text)
{
    const auto value = DecimalUpTo(text, 1024);
    if (!value || *value == 0)
        return std::nullopt;
    return static_cast<unsigned>(*value);
}

std::optional<std::uint64_t> Size(std::string_view text)
{
    std::uint64_t unit = 1;
    if (!text.empty() && (text.back() == 'K' || text.back() == 'M')) {
        unit = text.back() == 'K' ? 1024 : 1024 * 1024;
        text.remove_suffix(1);
    }
    // A lone "K" has no digits left and is refused here. The limit applies before the unit, so
    // even with M the product, about 1.05e18, fits 64 bits.
    const auto value = DecimalUpTo(text, 999'999'999'999);
    if (!value)
        return std::nullopt;
    return *value * unit;
}

bool IsSectionName(std::string_view text)
{
    const auto sectionByte = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.'
            || c == '$';
    };
    return !text.empty() && std::all_of(text.begin(), text.end(), sectionByte);
}

UrlPrefixFlaw UrlPrefixFlawOf(std::string_view text)
{
    if (!text.empty() && text.front() != '/')
        return UrlPrefixFlaw::noSlash;
    if (!Printable(text))
        return UrlPrefixFlaw::unprintable;
    // Where a URL's query and fragment begin: no path below it could be asked for.
    if (text.find_first_of("?#") != std::string_view::npos)
        return UrlPrefixFlaw::query;
    return UrlPrefixFlaw::none;
}

std::optional<std::string> UrlPrefix(std::string_view text)
{
    // Trimmed before the check, so "/" becomes the empty prefix, which is accepted.
    while (!text.empty() && text.back() == '/')
        text.remove_suffix(1);
    if (UrlPrefixFlawOf(text) != UrlPrefixFlaw::none)
        return std::nullopt;
    return std::string(text);
}

std::optional<std::string> FallbackFile(std::string_view text)
{
    while (!text.empty() && text.front() == '/')
        text.remove_prefix(1);
    if (text.empty() || text.back() == '/')
        return std::nullopt;
    return std::string(text);
}

std::optional<core::CacheRule> CacheRuleOf(std::string_view text)
{
    const std::size_t equals = text.find('=');
    // Only the first '=' splits: "*.js=max-age=60" gives the pattern "*.js" and the value
    // "max-age=60".
    if (equals == 0 || equals == std::string_view::npos || equals + 1 == text.size()
        || !Printable(text.substr(equals + 1)))
        return std::nullopt;
    return core::CacheRule{.pattern = std::string(text.substr(0, equals)),
                           .value = std::string(text.substr(equals + 1))};
}

}  // namespace cli
