#pragma once
// Array identifiers and include guards, from stored paths. Byte rules like
// the path rules: nothing is decoded, nothing fails.

#include <string>
#include <string_view>
#include <vector>

namespace core {

// The exact form's identifier of a source: the header's name part, '_', the
// source's name part, '_', its extension part. Every byte of the paths stays,
// so the result need not be a C identifier.
std::string ExactIdentifier(std::string_view outputStored, std::string_view sourceStored);

// `raw` as a C identifier: every byte outside [A-Za-z0-9_] becomes '_', and a
// leading digit gets a '_' in front. Empty stays empty.
std::string ToCIdentifier(std::string_view raw);

// Why a byte of an exact identifier is not allowed in C.
enum class IdentifierFlawOrigin {
    folderSeparator,  // '\\' from a folder in a path
    dot,              // a dot in a folder name or a second dot in a file name
    dash,
    space,
    leadingDigit,  // the header's name begins with a digit
    other,         // any other byte outside [A-Za-z0-9_], UTF-8 bytes included
};

struct IdentifierFlaw {
    char byte;
    IdentifierFlawOrigin origin;

    bool operator==(const IdentifierFlaw&) const = default;
};

// What keeps `raw` (an ExactIdentifier) from being a C identifier: each
// distinct flaw once, in the order of first appearance; empty when it is one.
std::vector<IdentifierFlaw> IdentifierFlaws(std::string_view raw);

// The names every --form c header declares besides its arrays: the C++
// accessors' namespace and the placement hook's macros.
std::vector<std::string> HeaderOwnIdentifiers();

// The include guard of a header: its file name (after the last '\\') as a C
// identifier, upper case. "inc\\web.h" gives "WEB_H".
std::string IncludeGuard(std::string_view outputStored);

}  // namespace core
