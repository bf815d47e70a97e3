#include "core/header/index_table.h"

#include "core/header/c_form.h"
#include "core/header/header_plan.h"

#include <algorithm>
#include <cstdio>

namespace core {

namespace {

// A C string literal holding `text`. An octal escape always has three digits,
// so a digit after it never joins it; '?' is escaped against trigraphs.
std::string Literal(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && c != '"' && c != '\\' && c != '?') {
            out += c;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\%03o", byte);
            out += escaped;
        }
    }
    return out + '"';
}

}  // namespace

std::string UrlPath(std::string_view stored)
{
    std::string path = stored.empty() || stored.front() != '\\' ? "/" : "";
    for (const char c : stored)
        path += c == '\\' ? '/' : c;
    return path;
}

std::string IndexTable(const std::vector<std::string>& names, const std::vector<IndexEntry>& entries)
{
    const std::string& n = names[static_cast<std::size_t>(IndexName::table)];
    const std::string& entry = names[static_cast<std::size_t>(IndexName::entry)];
    const std::string& count = names[static_cast<std::size_t>(IndexName::count)];
    const std::string& find = names[static_cast<std::size_t>(IndexName::find)];
    std::uint64_t longest = 0;
    for (const IndexEntry& e : entries)
        longest = std::max(longest, e.length);
    std::string text = "\nstruct " + entry
        + " {\n"
          "    const char *path;\n"
          "    const unsigned char *data;\n"
          "    "
        + LengthType(longest)
        + " length;\n"
          "    const char *mime_type;\n"
          "    int gzipped;\n"
          "};\n\n"
          "static const struct "
        + entry + " " + n + "[] = {\n";
    for (const IndexEntry& e : entries) {
        // A literal too wide for unsigned int takes the type that holds it.
        const char* suffix = e.length > 0xFFFFFFFFu ? "" : "u";
        text += "    {" + Literal(e.urlPath) + ", " + e.identifier + ", " + std::to_string(e.length) + suffix + ", "
            + Literal(e.mimeType) + ", " + (e.gzipped ? "1" : "0") + "},\n";
    }
    // C allows no empty initializer list, C++ warns about a 0 as a pointer;
    // the count keeps this entry out of reach.
    if (entries.empty())
        text += "#ifdef __cplusplus\n"
                "    {}\n"
                "#else\n"
                "    {0}\n"
                "#endif\n";
    // C89 has no inline; a plain static function would be reported unused. The
    // null pointer is a static's zero, which no compiler calls a 0 as a pointer.
    text += "};\n"
            "static const unsigned int "
        + count + " = " + std::to_string(entries.size())
        + ";\n\n"
          "#if defined(__cplusplus) || (defined(__STDC_VERSION__) && __STDC_VERSION__ >= 199901L)\n"
          "static inline\n"
          "#elif defined(__GNUC__)\n"
          "static __inline__\n"
          "#else\n"
          "static\n"
          "#endif\n"
          "const struct "
        + entry + " *" + find + "(const char *" + n
        + "_path)\n"
          "{\n"
          "    static const struct "
        + entry + " *" + n
        + "_none;\n"
          "    unsigned int "
        + n
        + "_i;\n"
          "    for ("
        + n + "_i = 0; " + n + "_i < " + count + "; ++" + n
        + "_i) {\n"
          "        const char *"
        + n + "_a = " + n + "[" + n + "_i].path, *" + n + "_b = " + n
        + "_path;\n"
          "        while (*"
        + n + "_a != '\\0' && *" + n + "_a == *" + n
        + "_b) {\n"
          "            ++"
        + n
        + "_a;\n"
          "            ++"
        + n
        + "_b;\n"
          "        }\n"
          "        if (*"
        + n + "_a == *" + n
        + "_b)\n"
          "            return &"
        + n + "[" + n
        + "_i];\n"
          "    }\n"
          "    return "
        + n
        + "_none;\n"
          "}\n";
    return text;
}

}  // namespace core
