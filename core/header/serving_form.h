#pragma once
// The C form for headers that serve their files: each source stored in the
// encodings that pay (gzip, brotli) and, where asked, as it is, with a
// lookup table after the arrays.

#include "core/header/c_form.h"
#include "core/header/cache_policy.h"
#include "core/header/etag.h"
#include "core/header/index_table.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace core {

class ServingForm final : public HeaderForm {
public:
    struct Options {
        // gzip each source that shrinks by at least this many percent (0..100).
        std::optional<int> gzipMinSaving;
        // With gzipMinSaving: also a brotli variant, kept when it saves as
        // much and is smaller than the gzip variant.
        bool brotli = false;
        // With gzipMinSaving: also the bytes as they are, beside a gzip variant.
        bool identity = false;
        // Write the table of core/index_table.h under this C identifier.
        std::optional<std::string> indexName;
        // "" or a path such as "/ui" that every URL path starts with.
        std::string urlPrefix;
        // A stored path ('/' separators) whose entry answers missing routes.
        std::optional<std::string> spaFallback;
        std::vector<CacheRule> cacheRules;
        // The most bytes all stored variants may take together.
        std::optional<std::uint64_t> budget;
    };

    // Why EndHeader refused to end a header; nothing is written then.
    enum class Refusal {
        none,
        overBudget,
        noFallback,  // the fallback is not among the sources
    };

    // Spells the arrays through `inner`.
    ServingForm(std::unique_ptr<CForm> inner, Options options);

    bool BeginHeader(HeaderOutput& out) override;
    bool BeginSource(HeaderOutput& out, const std::string& stored, std::uint64_t length) override;
    bool Bytes(HeaderOutput& out, const unsigned char* data, std::size_t size, bool endsSource) override;
    bool EndSource(HeaderOutput& out) override;
    // Writes the table, then ends the header through `inner`. Gives false
    // with no error in `out`, and refusal() says why, when the stored bytes
    // exceed the budget or the fallback is missing.
    bool EndHeader(HeaderOutput& out) override;

    // Every stored variant so far, in source order: what the table lists.
    const std::vector<IndexEntry>& Entries() const { return entries_; }
    Refusal refusal() const { return refusal_; }

private:
    // Whether sources are compressed, and so held whole; else they stream.
    bool Compresses() const { return options_.gzipMinSaving.has_value(); }
    void NoteEntry(Encoding encoding, const std::string& identifier, std::uint64_t length, std::string etag);
    bool Store(HeaderOutput& out, Encoding encoding, const std::string& identifier, const std::string& bytes);

    std::unique_ptr<CForm> inner_;
    Options options_;
    std::vector<IndexEntry> entries_;
    Refusal refusal_ = Refusal::none;
    std::string stored_;  // of the source being written
    std::uint64_t length_ = 0;
    std::string bytes_;  // its bytes so far, when compressed (compression takes the whole file)
    ETagHasher hasher_;  // its tag so far, when streamed
};

// The stored path of a source as a cache rule and the fallback name it:
// '/' separators, no leading '/'.
std::string RelativeUrlPath(const std::string& stored);

}  // namespace core
