#include "core/header/path_glob.h"

#include "core/ascii.h"

#include <string>
#include <vector>

namespace core {

namespace {

std::vector<std::string> Levels(std::string_view path)
{
    std::vector<std::string> levels;
    for (;;) {
        const std::size_t slash = path.find('/');
        levels.emplace_back(path.substr(0, slash));
        if (slash == std::string_view::npos)
            return levels;
        path.remove_prefix(slash + 1);
    }
}

// fnmatch's classes in the C locale: ASCII only.
struct CharClass {
    std::string_view name;
    bool (*contains)(unsigned char);
};
constexpr CharClass kClasses[] = {
    {.name = "alnum", .contains = IsAsciiAlnum<unsigned char>},
    {.name = "alpha", .contains = IsAsciiAlpha<unsigned char>},
    {.name = "blank", .contains = [](unsigned char c) { return c == ' ' || c == '\t'; }},
    {.name = "cntrl", .contains = [](unsigned char c) { return c < 0x20 || c == 0x7F; }},
    {.name = "digit", .contains = IsAsciiDigit<unsigned char>},
    {.name = "graph", .contains = [](unsigned char c) { return IsAsciiPrint(c) && c != ' '; }},
    {.name = "lower", .contains = IsAsciiLower<unsigned char>},
    {.name = "print", .contains = IsAsciiPrint<unsigned char>},
    {.name = "punct", .contains = [](unsigned char c) { return IsAsciiPrint(c) && c != ' ' && !IsAsciiAlnum(c); }},
    {.name = "space", .contains = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }},
    {.name = "upper", .contains = IsAsciiUpper<unsigned char>},
    {.name = "xdigit", .contains = IsAsciiHexDigit<unsigned char>},
};

const CharClass* FindClass(std::string_view name)
{
    for (const CharClass& known : kClasses) {
        if (known.name == name)
            return &known;
    }
    return nullptr;
}

enum class Bracket { noMatch, matched, literal };

// The bracket expression at pattern[p] == '[' against the byte `c`, read as
// glibc's fnmatch (2.36) reads it without flags in the C locale, quirks
// included: Bracket::literal when no ']' ends it (the '[' is then an
// ordinary byte), else whether `c` is in it, with `end` just past its ']'.
// One that is malformed (an unknown class, a collating symbol longer than a
// byte, a range without its end) matches nothing.
Bracket MatchBracket(std::string_view pattern, std::size_t p, unsigned char c, std::size_t& end)
{
    // The pattern's bytes, with the NUL that ends a C string past its end.
    const auto at = [&](std::size_t i) -> unsigned char { return i < pattern.size() ? pattern[i] : '\0'; };
    // The end of a "[." symbol starting at `q` ('.'), or 0 when it has none.
    const auto symbolEnd = [&](std::size_t q) -> std::size_t {
        for (++q; at(q) != '\0'; ++q) {
            if (at(q) == '.' && at(q + 1) == ']')
                return q;
        }
        return 0;
    };
    const auto classLetter = [](unsigned char b) { return b >= 'a' && b < 'z'; };  // sic: not 'z'
    ++p;
    const bool negated = at(p) == '!' || at(p) == '^';
    if (negated)
        ++p;
    bool matched = false;
    unsigned char b = at(p++);
    unsigned char low = 0;  // a range's first byte
    for (;;) {
        bool plain = false;   // `b` is an ordinary byte of the set
        bool symbol = false;  // `b` came from a "[.x.]"
        if (b == '\\') {
            if (at(p) == '\0')
                return Bracket::noMatch;
            b = at(p++);
            plain = true;
        } else if (b == '[' && at(p) == ':') {
            std::size_t q = p + 1;
            while (classLetter(at(q)))
                ++q;
            if (at(q) == ':' && at(q + 1) == ']') {
                const CharClass* known = FindClass(pattern.substr(p + 1, q - p - 1));
                if (!known)
                    return Bracket::noMatch;
                p = q + 2;
                matched = known->contains(c);
                if (matched)
                    break;
                b = at(p++);
                if (b == ']')
                    break;
                continue;
            }
            plain = true;  // no class: the '[' is a byte of the set
        } else if (b == '\0') {
            return Bracket::literal;
        } else if (b == '[' && at(p) == '.') {
            const std::size_t q = symbolEnd(p);
            if (q == 0 || q - p - 1 != 1)
                return Bracket::noMatch;
            b = at(p + 1);
            p = q + 2;
            symbol = true;
        } else if (b == '[' && at(p) == '=' && at(p + 1) != '\0' && at(p + 2) == '=' && at(p + 3) == ']') {
            matched = c == at(p + 1);
            p += 4;
            if (matched)
                break;
            b = at(p++);
            if (b == ']')
                break;
            continue;
        } else {
            plain = true;
        }
        if (plain || symbol) {
            const bool range = at(p) == '-' && at(p + 1) != '\0' && (symbol || at(p + 1) != ']');
            if (!range && b == c) {
                matched = true;
                break;
            }
            low = b;
            b = at(p++);
        }
        if (b == '-' && at(p) != ']') {
            unsigned char high = at(p++);
            if (high == '[' && at(p) == '.') {
                const std::size_t q = symbolEnd(p);
                if (q == 0 || q - p - 1 != 1)
                    return Bracket::noMatch;
                high = at(p + 1);
                p = q + 2;
            } else if (high == '\\') {
                high = at(p++);
            }
            if (high == '\0')
                return Bracket::noMatch;
            if (low <= c && c <= high) {
                matched = true;
                break;
            }
            b = at(p++);
        }
        if (b == ']')
            break;
    }
    if (!matched) {
        end = p;
        return negated ? Bracket::matched : Bracket::noMatch;
    }
    // Past the rest of a set that matched, to its ']'.
    for (b = at(p++); b != ']'; b = at(p++)) {
        if (b == '\0')
            return Bracket::literal;
        if (b == '\\') {
            if (at(p) == '\0')
                return Bracket::noMatch;
            ++p;
        } else if (b == '[' && at(p) == ':') {
            std::size_t q = p + 1;
            while (classLetter(at(q)))
                ++q;
            // Not a class: its ':' is the next byte.
            if (at(q) == ':' && at(q + 1) == ']')
                p = q + 2;
        } else if (b == '[' && at(p) == '=') {
            if (at(p + 1) == '\0' || at(p + 2) != '=' || at(p + 3) != ']')
                return Bracket::noMatch;
            p += 4;
        } else if (b == '[' && at(p) == '.') {
            const std::size_t q = symbolEnd(p);
            if (q == 0)
                return Bracket::noMatch;
            p = q + 2;
        }
    }
    end = p;
    return negated ? Bracket::noMatch : Bracket::matched;
}

// Whether one level of a path matches one level of a pattern, as glibc's
// fnmatch(pattern, name, 0) decides in the C locale that orvane-convert runs
// in, byte for byte; the same on every system (Windows has no fnmatch).
// Each '*' tries every split: every other element takes exactly one byte, so
// going back to the last '*' is enough.
bool LevelMatches(std::string_view pattern, std::string_view name)
{
    std::size_t p = 0, n = 0;
    std::size_t starP = std::string_view::npos, starN = 0;
    while (p < pattern.size() || n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = ++p;
            starN = n;
            continue;
        }
        bool step = false;
        if (p < pattern.size() && n < name.size()) {
            const unsigned char c = name[n];
            std::size_t next = p + 1;
            if (pattern[p] == '?') {
                step = true;
            } else if (pattern[p] == '[') {
                const Bracket b = MatchBracket(pattern, p, c, next);
                step = b == Bracket::matched || (b == Bracket::literal && c == '[');
                if (b == Bracket::literal)
                    next = p + 1;
            } else if (pattern[p] == '\\') {
                // A '\\' at the end matches nothing.
                step = p + 1 < pattern.size() && pattern[p + 1] == name[n];
                next = p + 2;
            } else {
                step = pattern[p] == name[n];
            }
            if (step) {
                p = next;
                ++n;
                continue;
            }
        }
        if (starP == std::string_view::npos || starN >= name.size())
            return false;
        p = starP;
        n = ++starN;
    }
    return true;
}

// Matches from level `p` of the pattern and `s` of the path. Each "**" tries
// every split, which stays cheap for the few levels a path has.
bool Match(const std::vector<std::string>& pattern, std::size_t p, const std::vector<std::string>& path, std::size_t s)
{
    for (; p < pattern.size(); ++p, ++s) {
        if (pattern[p] == "**") {
            for (std::size_t skip = s; skip <= path.size(); ++skip) {
                if (Match(pattern, p + 1, path, skip))
                    return true;
            }
            return false;
        }
        if (s == path.size() || !LevelMatches(pattern[p], path[s]))
            return false;
    }
    return s == path.size();
}

}  // namespace

bool PathGlobMatch(std::string_view pattern, std::string_view path)
{
    // A NUL would end the pattern early for fnmatch, whose reading
    // LevelMatches keeps; no path holds one.
    if (pattern.find('\0') != std::string_view::npos)
        return false;
    return Match(Levels(pattern), 0, Levels(path), 0);
}

}  // namespace core
