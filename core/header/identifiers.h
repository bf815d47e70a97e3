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

// The C form's identifier of a source's array. The header's name part, the
// source's name part and its extension part (a source without a dot has its
// whole path as its name and no extension part; one whose name begins with a
// dot is "hj" as in the exact form), each spelled by CSpelling, joined by '_'.
// Then runs of '_' become one, '_' at either end goes, and a leading digit
// gets an 'h' in front ("1.h" gives "h1_..."). So `js\my-app.min.js` in
// `web.h` gives "web_js_my_x2D_app_min_js", and `LICENSE` "web_LICENSE".
// Never empty; a C identifier, though it may still be a keyword (see CNameFlaw).
std::string CIdentifier(std::string_view outputStored, std::string_view sourceStored);

// The spelling of a path's bytes in a C identifier: [A-Za-z0-9_] stay, the
// separators '\\' and '.' become '_', and every run of other bytes becomes
// 'x' and their hexadecimal values between two '_' ("a b" gives "a_x20_b",
// "日本" "xE697A5E69CAC"), so that names differing in such bytes never meet.
std::string CSpelling(std::string_view path);

// The include guard of a header: its file name (after the last '\\') spelled
// as CIdentifier spells, upper case. "inc\\web.h" gives "WEB_H", "1.h" "H1_H".
std::string IncludeGuard(std::string_view outputStored);

// Why a name cannot be declared in a header that C and C++ compile.
enum class CNameFlaw {
    none,
    notIdentifier,  // empty, a leading digit or a byte outside [A-Za-z0-9_]
    keyword,        // of C (to C23) or C++ (to C++23), alternative operator names included
    reserved,       // a leading '_' (reserved at file scope) or "__" anywhere
    predefined,     // main, or a macro GNU compilers predefine in their default modes (linux, unix)
    library,        // declared or defined by a library header a program includes (IsLibraryName)
};

CNameFlaw CNameFlawOf(std::string_view name);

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

}  // namespace core
