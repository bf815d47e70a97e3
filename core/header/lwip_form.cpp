/*
 * Writes files as C source for lwIP's httpd: arrays that hold an HTTP response header, the file's
 * bytes and a closing NUL, then a linked list of rows that gives each path its array. One function
 * makes the header lines for arrays and redirects alike; a redirect has no array, and its row
 * carries the response as a literal. The keep-alive line depends on a build switch, so the lengths
 * must follow the same switch.
 */
#include "core/header/lwip_form.h"

#include "core/ascii.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace core {

namespace {

constexpr std::string_view kKeepAliveCondition = "#if LWIP_HTTPD_SUPPORT_11_KEEPALIVE";
constexpr std::string_view kFlags = "FS_FILE_FLAGS_HEADER_INCLUDED | FS_FILE_FLAGS_HEADER_PERSISTENT";

// The error pages httpd opens by these very paths, with its status lines.
struct ErrorPage {
    std::string_view path;
    std::string_view status;
};
constexpr ErrorPage kErrorPages[] = {
    {.path = "/404.html", .status = "HTTP/1.0 404 File not found\r\n"},
    {.path = "/404.htm", .status = "HTTP/1.0 404 File not found\r\n"},
    {.path = "/400.html", .status = "HTTP/1.0 400 Bad Request\r\n"},
    {.path = "/400.htm", .status = "HTTP/1.0 400 Bad Request\r\n"},
    {.path = "/501.html", .status = "HTTP/1.0 501 Not Implemented\r\n"},
    {.path = "/501.htm", .status = "HTTP/1.0 501 Not Implemented\r\n"},
};

// A redirect comes before the error pages, and their paths must match exactly: "/404.HTML" gets
// the 200 line.
std::string_view StatusLine(const IndexEntry& entry)
{
    if (!entry.location.empty())
        return "HTTP/1.0 301 Moved Permanently\r\n";
    for (const ErrorPage& page : kErrorPages) {
        if (entry.urlPath == page.path)
            return page.status;
    }
    return "HTTP/1.0 200 OK\r\n";
}

// A path as a browser sends it, which httpd compares without decoding: the
// bytes of the WHATWG URL standard's path percent-encode set as %XX, and a
// '%' that starts an escape as %25, so that "a%20b.txt" is not listed as
// "a b.txt" is. A lone '%' escapes nothing, and browsers send it as it is.
std::string AsSent(std::string_view path)
{
    std::string sent;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const char c = path[i];
        const auto byte = static_cast<unsigned char>(c);
        const bool startsEscape
            = c == '%' && i + 2 < path.size() && IsAsciiHexDigit(path[i + 1]) && IsAsciiHexDigit(path[i + 2]);
        // The tests use the unsigned value, so bytes of UTF-8 sequences are escaped whether char
        // is signed or not: 0xC3 becomes %C3.
        if (byte <= 0x20 || byte >= 0x7F || startsEscape
            || std::string_view("\"#<>?`{}").find(c) != std::string_view::npos) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            sent += escaped;
        } else {
            sent += c;
        }
    }
    return sent;
}

std::string NameLiteral(std::string_view path)
{
    return "(const unsigned char *)" + StringLiteral(AsSent(path));
}

// A redirect's row: its response a literal, its length that of the build's.
std::string RedirectRow(const IndexEntry& redirect, const std::string& next)
{
    std::string text = "    {" + next + ", " + NameLiteral(redirect.urlPath) + ", (const unsigned char *)";
    std::size_t length = 0;
    std::size_t keepAlive = 0;
    // The compiler joins these adjacent literals into one response. `length` leaves out the
    // keep-alive line, which only some builds have, and `keepAlive` holds its size.
    for (const std::string& line : LwipResponseHeader(redirect)) {
        if (line == kLwipKeepAlive) {
            text += "\n" + std::string(kKeepAliveCondition) + "\n     " + StringLiteral(line) + "\n#endif\n    ";
            keepAlive = line.size();
        } else {
            text += " " + StringLiteral(line);
            length += line.size();
        }
    }
    // The length stands under the same condition as the line, so it matches the text in both
    // builds. It is a sum of line sizes and does not count the literal's NUL.
    return text + ",\n" + std::string(kKeepAliveCondition) + "\n     " + std::to_string(length + keepAlive)
        + ",\n#else\n     " + std::to_string(length) + ",\n#endif\n     " + std::string(kFlags) + "},\n";
}

}  // namespace

// The status line must come first and the empty line last, as it ends an HTTP header. Each line
// stays a string of its own so that callers can find the keep-alive line and put it under its
// condition.
std::vector<std::string> LwipResponseHeader(const IndexEntry& entry)
{
    std::vector<std::string> lines = {
        std::string(StatusLine(entry)),
        "Content-Length: " + std::to_string(entry.length) + "\r\n",
        std::string(kLwipKeepAlive),
    };
    if (!entry.location.empty())
        lines.push_back("Location: " + AsSent(entry.location) + "\r\n");
    else
        lines.push_back("Content-Type: " + entry.mimeType + "\r\n");
    if (const std::string_view coding = EncodingName(entry.encoding); !coding.empty())
        lines.push_back("Content-Encoding: " + std::string(coding) + "\r\n");
    lines.push_back("Cache-Control: " + entry.cacheControl + "\r\n");
    lines.emplace_back("\r\n");
    return lines;
}

LwipForm::LwipForm(const HeaderPlan& plan, CForm::Body body) : plan_(plan), body_(body) {}

bool LwipForm::BeginHeader(HeaderOutput& out)
{
    return out.Append(
        Banner()
        + "/* lwIP httpd's file system: its fs.c includes this file as HTTPD_FSDATA_FILE. */\n"
          "#include \"lwip/apps/fs.h\"\n"
          "#include \"lwip/def.h\"\n"
          "\n"
          "#if HTTPD_PRECALCULATED_CHECKSUM\n"
          "#error \"these files have no precalculated checksums: build with HTTPD_PRECALCULATED_CHECKSUM 0\"\n"
          "#endif\n"
        + std::string(PlacementHook()));
}

bool LwipForm::BeginSource(HeaderOutput& out, std::size_t source, std::uint64_t length)
{
    return BeginArray(out, source, SourceName::array, SourceName::length, length);
}

// The length's name and value go unused: the file list takes the length from sizeof, which follows
// the build's keep-alive switch.
bool LwipForm::BeginArray(HeaderOutput& out, std::size_t source, SourceName array, SourceName, std::uint64_t)
{
    const bool braces = body_ == CForm::Body::braces;
    if (!out.Append("\nstatic const unsigned char " + plan_.sources[source].Name(array) + "[]"
                    + DataAttributes(plan_.options) + (braces ? " = {\n" : " =")))
        return false;
    for (const std::string& line : LwipResponseHeader(entry_)) {
        const bool keepAlive = line == kLwipKeepAlive;
        // A directive must begin a line. The braces form counts on the output being at a line's
        // start already; the string form puts the line break before each piece.
        if (keepAlive
            && !out.Append(braces ? std::string(kKeepAliveCondition) + "\n" : "\n" + std::string(kKeepAliveCondition)))
            return false;
        if (!(braces ? WriteBody(out, body_, reinterpret_cast<const unsigned char*>(line.data()), line.size())
                     : out.Append("\n" + StringLiteral(line))))
            return false;
        if (keepAlive && !out.Append(braces ? "#endif\n" : "\n#endif"))
            return false;
    }
    return true;
}

bool LwipForm::Bytes(HeaderOutput& out, const unsigned char* data, std::size_t size, bool)
{
    return WriteBody(out, body_, data, size);
}

bool LwipForm::EndSource(HeaderOutput& out)
{
    // A NUL ends the array either way, so its length is its size less one.
    return out.Append(body_ == CForm::Body::braces ? "0\n};\n" : ";\n");
}

std::string LwipFileList(const std::vector<std::string>& names, std::vector<IndexEntry> entries,
                         const IndexLookup& lookup)
{
    const std::string& name = names[static_cast<std::size_t>(IndexName::table)];
    std::vector<IndexEntry> rows = Redirects(entries, lookup);
    // A folder's path with its '/' is its index.html, also where httpd's
    // own search for an index page gives up (a query, a long path).
    constexpr std::string_view page = "index.html";
    for (const IndexEntry& e : entries) {
        if (e.urlPath.ends_with("/" + std::string(page))) {
            IndexEntry folder = e;
            // "/docs/index.html" loses its last 10 characters and becomes "/docs/". The copy keeps
            // the identifier, so both rows share one array.
            folder.urlPath.resize(e.urlPath.size() - page.size());
            rows.push_back(std::move(folder));
        }
    }
    // The entries are moved only now, since Redirects and the loop above read them.
    rows.insert(rows.end(), std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end()));
    // Rows with equal paths stay in the order they were added: redirects, folders, files. httpd
    // walks the list from its root and takes the first match.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const IndexEntry& a, const IndexEntry& b) { return a.urlPath < b.urlPath; });
    // Standard C has no array without elements, so an empty list is a NULL root.
    if (rows.empty())
        return "\n#define FS_ROOT NULL\n#define FS_NUMFILES 0\n";
    std::string text = "\nstatic const struct fsdata_file " + name + "[] = {\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const IndexEntry& row = rows[i];
        // With two rows, row 0 points to row 1 and row 1 holds NULL, which ends httpd's walk.
        const std::string next = i + 1 < rows.size() ? "&" + name + "[" + std::to_string(i + 1) + "]" : "NULL";
        if (!row.location.empty()) {
            text += RedirectRow(row, next);
            continue;
        }
        // sizeof counts the header as built, the body and the closing NUL: a header of 150 bytes
        // and a body of 10 make 161, and the row says 160.
        text += "    {" + next + ", " + NameLiteral(row.urlPath) + ", " + row.identifier + ", (int)(sizeof "
            + row.identifier + " - 1),\n     " + std::string(kFlags) + "},\n";
    }
    return text + "};\n#define FS_ROOT " + name + "\n#define FS_NUMFILES " + std::to_string(rows.size()) + "\n";
}

}  // namespace core
