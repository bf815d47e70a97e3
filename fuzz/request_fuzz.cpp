// Fuzzes the request functions of two generated serving tables against the
// model of tests/support/request_model.h. The first byte chooses the table
// (bit 0: the one stored compressed only, without URL prefix or fallback),
// whether Accept-Encoding (bit 1) and If-None-Match (bit 2) are absent; the
// rest is split at '\n' into the decoded path (NUL bytes included), the
// Accept-Encoding value and the If-None-Match value, in which '$' stands for
// the chosen variant's ETag. Every answer must be the model's.

#include "request_model.h"
#include "request_site_a.h"
#include "request_site_b.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void Check(bool condition, const char* what, const std::string& input)
{
    if (!condition) {
        std::fprintf(stderr, "differs from the model: %s for \"%s\"\n", what, input.c_str());
        std::abort();
    }
}

std::string Field(std::string_view& rest)
{
    const std::size_t end = rest.find('\n');
    const std::string field(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return field;
}

template <typename Entry, typename Find, typename Choose, typename Matches>
void Serve(const requestmodel::Site& site, const Entry* table, unsigned int count, Find find, Choose choose,
           Matches matches, const std::string& path, const char* accept, std::string ifNoneMatch, bool noIfNoneMatch)
{
    const Entry* found = find(path.data(), path.size());
    Check(found == nullptr || (found >= table && found < table + count), "an entry of the table", path);
    const requestmodel::Found expected = requestmodel::Find(site, path);
    Check(expected.has_value() == (found != nullptr), "find", path);
    if (found == nullptr)
        return;
    Check(*expected == found->path && (found == table || std::string(found[-1].path) != found->path),
          "find: the path's first variant", path);
    if (found->location != nullptr) {
        Check(std::string(found->location) == std::string(found->path) + "/" && choose(found, accept) == found,
              "a redirect to the folder", path);
        return;
    }
    const Entry* variant = choose(found, accept);
    const std::optional<std::string> encoding = requestmodel::Choose(site, found->path, accept);
    Check(encoding.has_value() == (variant != nullptr), "choose", accept != nullptr ? accept : "(none)");
    if (variant == nullptr)
        return;
    Check(*encoding == (variant->encoding != nullptr ? variant->encoding : "")
              && std::string(variant->path) == found->path,
          "choose", accept != nullptr ? accept : "(none)");
    for (std::size_t at; (at = ifNoneMatch.find('$')) != std::string::npos;)
        ifNoneMatch.replace(at, 1, variant->etag);
    const char* value = noIfNoneMatch ? nullptr : ifNoneMatch.c_str();
    Check(matches(variant, value) == requestmodel::ETagMatches(variant->etag, value), "etag_matches", ifNoneMatch);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const requestmodel::Site siteA = requestmodel::SiteOf(site_a, site_a_count, "/ui", "/ui/index.html");
    static const requestmodel::Site siteB = requestmodel::SiteOf(site_b, site_b_count, "", "");
    if (size == 0)
        return 0;
    const unsigned flags = data[0];
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string path = Field(rest);
    const std::string acceptField = Field(rest);
    const std::string ifNoneMatch = Field(rest);
    // Header values are C strings: a NUL ends them.
    const std::string accept = acceptField.c_str();
    const char* acceptValue = (flags & 2) != 0 ? nullptr : accept.c_str();
    if ((flags & 1) == 0)
        Serve(siteA, site_a, site_a_count, site_a_find_n, site_a_choose, site_a_etag_matches, path, acceptValue,
              ifNoneMatch.c_str(), (flags & 4) != 0);
    else
        Serve(siteB, site_b, site_b_count, site_b_find_n, site_b_choose, site_b_etag_matches, path, acceptValue,
              ifNoneMatch.c_str(), (flags & 4) != 0);
    return 0;
}
