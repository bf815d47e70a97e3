#include "core/header/identifiers.h"

#include "core/path_rules.h"

#include <algorithm>

namespace core {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsIdentifierByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '_';
}

IdentifierFlawOrigin OriginOf(char c)
{
    switch (c) {
    case '\\':
        return IdentifierFlawOrigin::folderSeparator;
    case '.':
        return IdentifierFlawOrigin::dot;
    case '-':
        return IdentifierFlawOrigin::dash;
    case ' ':
        return IdentifierFlawOrigin::space;
    default:
        return IdentifierFlawOrigin::other;
    }
}

}  // namespace

std::string ExactIdentifier(std::string_view outputStored, std::string_view sourceStored)
{
    return GetNamePart(outputStored) + '_' + GetNamePart(sourceStored) + '_' + GetExtPart(sourceStored);
}

std::string ToCIdentifier(std::string_view raw)
{
    std::string id;
    id.reserve(raw.size() + 1);
    if (!raw.empty() && IsDigit(raw.front()))
        id += '_';
    for (const char c : raw)
        id += IsIdentifierByte(c) ? c : '_';
    return id;
}

std::vector<IdentifierFlaw> IdentifierFlaws(std::string_view raw)
{
    std::vector<IdentifierFlaw> flaws;
    if (!raw.empty() && IsDigit(raw.front()))
        flaws.push_back({raw.front(), IdentifierFlawOrigin::leadingDigit});
    for (const char c : raw) {
        if (IsIdentifierByte(c))
            continue;
        const IdentifierFlaw flaw{c, OriginOf(c)};
        if (std::find(flaws.begin(), flaws.end(), flaw) == flaws.end())
            flaws.push_back(flaw);
    }
    return flaws;
}

std::string IncludeGuard(std::string_view outputStored)
{
    std::string guard = ToCIdentifier(outputStored.substr(GetDirPart(outputStored).size()));
    for (char& c : guard) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return guard;
}

std::vector<std::string> HeaderOwnIdentifiers()
{
    return {"orvane", "ORVANE_DATA_ATTR", "ORVANE_ACCESSORS"};
}

}  // namespace core
