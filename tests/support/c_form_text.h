/*
 * Two macros expand to adjacent string literals that hold C++ source text, so the compiler joins
 * them with whatever literals stand beside them. Each literal is one line of the text with its own
 * line feed, and the backslash at the far right only continues the macro. Spaces and line feeds
 * inside the quotes are part of the text. The conditions in it hide the C++ parts from a C
 * compiler and from C++ before C++17, and std::span from C++ before C++20. The includes are apart
 * from the accessors because they must stand outside namespace orvane.
 */
#pragma once
// The texts of every C-form header, as string literals that join those
// beside them: the library headers the C++ accessors use, right after the
// include guard, and the accessors, before the guard's end.

#define C_FORM_INCLUDES                                                                                                \
    "\n"                                                                                                               \
    "#if defined(__cplusplus) && __cplusplus >= 201703L\n"                                                             \
    "#include <cstddef>\n"                                                                                             \
    "#include <string_view>\n"                                                                                         \
    "#if __cplusplus >= 202002L\n"                                                                                     \
    "#include <span>\n"                                                                                                \
    "#endif\n"                                                                                                         \
    "#endif\n"

// ORVANE_ACCESSORS lets several such headers be included in one source file: the first defines the
// functions and the others skip them, where a second definition would be an error. Both functions
// take the length from the array type and leave out the last element, so an array of 3 gives a
// view of 2 bytes, and zero bytes inside are kept. Only bytes() is constexpr, as text() needs a
// reinterpret_cast, which a constant expression does not allow.
#define C_FORM_ACCESSORS                                                                                               \
    "#if defined(__cplusplus) && __cplusplus >= 201703L && !defined(ORVANE_ACCESSORS)\n"                               \
    "#define ORVANE_ACCESSORS\n"                                                                                       \
    "namespace orvane {\n"                                                                                             \
    "template <std::size_t n>\n"                                                                                       \
    "inline std::string_view text(const unsigned char (&array)[n])\n"                                                  \
    "{\n"                                                                                                              \
    "    return std::string_view(reinterpret_cast<const char *>(array), n - 1);\n"                                     \
    "}\n"                                                                                                              \
    "#if __cplusplus >= 202002L\n"                                                                                     \
    "template <std::size_t n>\n"                                                                                       \
    "constexpr std::span<const unsigned char> bytes(const unsigned char (&array)[n])\n"                                \
    "{\n"                                                                                                              \
    "    return std::span<const unsigned char>(array, n - 1);\n"                                                       \
    "}\n"                                                                                                              \
    "#endif\n"                                                                                                         \
    "} /* namespace orvane */\n"                                                                                       \
    "#endif\n"
