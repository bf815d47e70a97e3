/*
 * Turns stored paths into names for C code and tells what keeps a name from being usable there.
 * CIdentifier and IncludeGuard both spell path parts with CSpelling and then pass the result
 * through Tidy, which settles underscores and a leading digit. ExactIdentifier joins the parts
 * with their bytes untouched, and IdentifierFlaws lists what makes such a result unfit.
 * CNameFlawOf judges a finished name and gives the first reason it finds. The functions work byte
 * by byte and share no state.
 */
#include "core/header/identifiers.h"

#include "core/ascii.h"
#include "core/header/c_keywords.h"
#include "core/header/library_names.h"
#include "core/path_rules.h"

#include <algorithm>

namespace core {

namespace {

bool IsIdentifierByte(char c)
{
    return IsAsciiAlnum(c) || c == '_';
}

IdentifierFlawOrigin OriginOf(char c)
{
    switch (c) {
    case '\\': return IdentifierFlawOrigin::folderSeparator;
    case '.': return IdentifierFlawOrigin::dot;
    case '-': return IdentifierFlawOrigin::dash;
    case ' ': return IdentifierFlawOrigin::space;
    default: return IdentifierFlawOrigin::other;
    }
}

// `text` with every run of '_' made one and none at either end, and an 'h'
// before a leading digit; "h" when nothing is left.
std::string Tidy(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + 1);
    for (const char c : text) {
        if (c == '_' && (out.empty() || out.back() == '_'))
            continue;
        out += c;
    }
    if (!out.empty() && out.back() == '_')
        out.pop_back();
    // Comes last, as a digit may reach the front once leading '_' are dropped: "_1__a_" becomes
    // "1_a", then "h1_a".
    if (out.empty() || IsAsciiDigit(out.front()))
        out.insert(out.begin(), 'h');
    return out;
}

}  // namespace

std::string ExactIdentifier(std::string_view outputStored, std::string_view sourceStored)
{
    return GetNamePart(outputStored) + '_' + GetNamePart(sourceStored) + '_' + GetExtPart(sourceStored);
}

std::string CSpelling(std::string_view path)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(path.size() * 3);
    bool inRun = false;
    for (const char c : path) {
        const bool other = !IsIdentifierByte(c) && c != '\\' && c != '.';
        if (other && !inRun)
            out += "_x";
        else if (!other && inRun)
            out += '_';
        inRun = other;
        if (other) {
            // Where char is signed, bytes from 0x80 up are negative and would index before kHex;
            // as unsigned, 0xE9 gives 14 and 9, so "E9".
            const auto byte = static_cast<unsigned char>(c);
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += IsIdentifierByte(c) ? c : '_';
        }
    }
    return out;
}

std::string CIdentifier(std::string_view outputStored, std::string_view sourceStored)
{
    const auto nameOf = [](std::string_view path) {
        return path.find('.') == std::string_view::npos ? std::string(path) : GetNamePart(path);
    };
    std::string raw = CSpelling(nameOf(outputStored)) + '_' + CSpelling(nameOf(sourceStored));
    if (sourceStored.find('.') != std::string_view::npos)
        raw += '_' + CSpelling(GetExtPart(sourceStored));
    return Tidy(raw);
}

std::string IncludeGuard(std::string_view outputStored)
{
    return ToAsciiUpper(Tidy(CSpelling(GetFilePart(outputStored))));
}

CNameFlaw CNameFlawOf(std::string_view name)
{
    // The empty test comes first because front() needs a byte.
    if (name.empty() || IsAsciiDigit(name.front()) || !std::all_of(name.begin(), name.end(), IsIdentifierByte))
        return CNameFlaw::notIdentifier;
    // Comes before the keyword test, so "_Bool" counts as reserved.
    if (name.front() == '_' || name.find("__") != std::string_view::npos)
        return CNameFlaw::reserved;
    if (IsCKeyword(name))
        return CNameFlaw::keyword;
    if (name == "main" || name == "linux" || name == "unix")
        return CNameFlaw::predefined;
    if (IsLibraryName(name))
        return CNameFlaw::library;
    return CNameFlaw::none;
}

std::vector<IdentifierFlaw> IdentifierFlaws(std::string_view raw)
{
    std::vector<IdentifierFlaw> flaws;
    // The loop below passes digits over, so a leading one is recorded here.
    if (!raw.empty() && IsAsciiDigit(raw.front()))
        flaws.push_back({raw.front(), IdentifierFlawOrigin::leadingDigit});
    for (const char c : raw) {
        if (IsIdentifierByte(c))
            continue;
        const IdentifierFlaw flaw{c, OriginOf(c)};
        // Byte and origin are both compared, so "a+b&c+d" gives two flaws of origin other, '+' and
        // '&'.
        if (std::find(flaws.begin(), flaws.end(), flaw) == flaws.end())
            flaws.push_back(flaw);
    }
    return flaws;
}

}  // namespace core
