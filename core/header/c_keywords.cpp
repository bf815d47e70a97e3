/*
 * Looks names up in a sorted table built into the program, and hands the same table out whole. The
 * lookup is a binary search, so it depends on the order that is checked at compile time.
 */
#include "core/header/c_keywords.h"

#include <algorithm>
#include <iterator>

namespace core {

namespace {

// Keywords beginning with '_' (_Bool, _Atomic, ...) are left out: a leading
// '_' is reserved anyway.
constexpr std::string_view kKeywords[] = {
    "alignas",
    "alignof",
    "and",
    "and_eq",
    "asm",
    "auto",
    "bitand",
    "bitor",
    "bool",
    "break",
    "case",
    "catch",
    "char",
    "char16_t",
    "char32_t",
    "char8_t",
    "class",
    "co_await",
    "co_return",
    "co_yield",
    "compl",
    "concept",
    "const",
    "const_cast",
    "consteval",
    "constexpr",
    "constinit",
    "continue",
    "decltype",
    "default",
    "delete",
    "do",
    "double",
    "dynamic_cast",
    "else",
    "enum",
    "explicit",
    "export",
    "extern",
    "false",
    "float",
    "for",
    "friend",
    "goto",
    "if",
    "inline",
    "int",
    "long",
    "mutable",
    "namespace",
    "new",
    "noexcept",
    "not",
    "not_eq",
    "nullptr",
    "operator",
    "or",
    "or_eq",
    "private",
    "protected",
    "public",
    "register",
    "reinterpret_cast",
    "requires",
    "restrict",
    "return",
    "short",
    "signed",
    "sizeof",
    "static",
    "static_assert",
    "static_cast",
    "struct",
    "switch",
    "template",
    "this",
    "thread_local",
    "throw",
    "true",
    "try",
    "typedef",
    "typeid",
    "typename",
    "typeof",
    "typeof_unqual",
    "union",
    "unsigned",
    "using",
    "virtual",
    "void",
    "volatile",
    "wchar_t",
    "while",
    "xor",
    "xor_eq",
};

// The order is by character code, where '_' comes before the lowercase letters: "const_cast"
// stands before "consteval". A word added in the wrong place stops the build here; without the
// check, the binary search could miss words that are in the table.
static_assert(std::is_sorted(std::begin(kKeywords), std::end(kKeywords)));

}  // namespace

std::span<const std::string_view> CKeywords()
{
    // The span views static storage, so it stays valid for the whole run.
    return kKeywords;
}

bool IsCKeyword(std::string_view name)
{
    // Matches the whole name and its case: "int" is found, while "Int", "int8" and the empty
    // string are not.
    return std::binary_search(std::begin(kKeywords), std::end(kKeywords), name);
}

}  // namespace core
