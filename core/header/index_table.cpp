#include "core/header/index_table.h"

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

std::string Struct(const std::string& n)
{
    return "\nstruct " + n + "_entry {\n"
           "    const char *path;\n"
           "    const unsigned char *data;\n"
           "    unsigned int length;\n"
           "    const char *mime_type;\n"
           "    int gzipped;\n"
           "};\n";
}

}  // namespace

std::string UrlPath(std::string_view stored)
{
    std::string path = "/";
    for (const char c : stored)
        path += c == '\\' ? '/' : c;
    return path;
}

std::string IndexAccessors(std::string_view name)
{
    const std::string entry = "const struct " + std::string(name) + "_entry &entry";
    return "\n#if defined(__cplusplus) && __cplusplus >= 201703L\n"
           "#include <string_view>\n"
           "#if __cplusplus >= 202002L\n"
           "#include <span>\n"
           "#endif\n"
           "namespace orvane {\n"
           "inline std::string_view text(" + entry + ")\n"
           "{\n"
           "    return std::string_view(reinterpret_cast<const char *>(entry.data), entry.length);\n"
           "}\n"
           "#if __cplusplus >= 202002L\n"
           "constexpr std::span<const unsigned char> bytes(" + entry + ")\n"
           "{\n"
           "    return std::span<const unsigned char>(entry.data, entry.length);\n"
           "}\n"
           "#endif\n"
           "} /* namespace orvane */\n"
           "#endif\n";
}

std::string IndexDeclarations(std::string_view name)
{
    const std::string n(name);
    return Struct(n) + "\nextern const struct " + n + "_entry " + n + "[];\n"
           "extern const unsigned int " + n + "_count;\n"
           "const struct " + n + "_entry *" + n + "_find(const char *path);\n";
}

std::string IndexTable(std::string_view name, const std::vector<IndexEntry>& entries, bool external)
{
    const std::string n(name);
    const std::string linkage = external ? "" : "static ";
    std::string text = (external ? std::string() : Struct(n)) + "\n" + linkage + "const struct " + n + "_entry " + n
                       + "[] = {\n";
    for (const IndexEntry& e : entries) {
        text += "    {" + Literal(e.urlPath) + ", " + e.identifier + ", " + std::to_string(e.length) + "u, "
                + Literal(e.mimeType) + ", " + (e.gzipped ? "1" : "0") + "},\n";
    }
    // C allows no empty initializer list; the count keeps this entry out of reach.
    if (entries.empty())
        text += "    {0, 0, 0, 0, 0}\n";
    text += "};\n"
            + linkage + "const unsigned int " + n + "_count = " + std::to_string(entries.size()) + ";\n\n"
            + (external ? "" : "static inline ") + "const struct " + n + "_entry *" + n + "_find(const char *path)\n"
            "{\n"
            "    unsigned int i;\n"
            "    for (i = 0; i < " + n + "_count; ++i) {\n"
            "        const char *a = " + n + "[i].path, *b = path;\n"
            "        while (*a != '\\0' && *a == *b) {\n"
            "            ++a;\n"
            "            ++b;\n"
            "        }\n"
            "        if (*a == *b)\n"
            "            return &" + n + "[i];\n"
            "    }\n"
            "    return 0;\n"
            "}\n";
    return external ? text : text + IndexAccessors(name);
}

std::vector<std::string> IndexIdentifiers(std::string_view name)
{
    const std::string n(name);
    return {n, n + "_entry", n + "_count", n + "_find"};
}

}  // namespace core
