#pragma once
// The C form for headers that serve their files: each source stored in the
// encodings that pay (gzip, brotli) and, where asked, as it is, with a
// lookup table after the arrays (lwIP's file list in FormOptions::Form::lwip).

#include "core/header/c_form.h"
#include "core/header/etag.h"
#include "core/header/header_plan.h"
#include "core/header/index_table.h"
#include "core/header/variant_pipeline.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace core {

class ServingForm final : public HeaderForm {
public:
    // Why EndHeader refused to end a header; nothing is written then.
    enum class Refusal { none, overBudget };

    // Spells the arrays through `inner`; stores the variants, the table and
    // its names as `plan` says (its options and names). `plan` outlives the
    // form, and so does `variants`, which compresses the plan's sources when
    // given (else the form compresses each in turn).
    ServingForm(std::unique_ptr<ArrayForm> inner, const HeaderPlan& plan, VariantPipeline* variants = nullptr);

    bool BeginHeader(HeaderOutput& out) override;
    bool BeginSource(HeaderOutput& out, std::size_t source, std::uint64_t length) override;
    bool Bytes(HeaderOutput& out, const unsigned char* data, std::size_t size, bool endsSource) override;
    bool EndSource(HeaderOutput& out) override;
    // Writes the table (with the data apart, its definitions; the
    // assembler form's header holds it whole), then ends the header through
    // `inner`. Gives false with no error in `out`, and refusal() says why,
    // when the stored bytes exceed the budget.
    bool EndHeader(HeaderOutput& out) override;
    // The inner form's Declarations (the data apart), with the table's.
    std::string Declarations() const override;

    // Every stored variant so far, in source order: what the table lists.
    const std::vector<IndexEntry>& Entries() const { return entries_; }
    Refusal refusal() const { return refusal_; }

private:
    // Whether sources are compressed, and so held whole; else they stream.
    bool Compresses() const { return plan_.options.gzipMinSaving.has_value(); }
    // The entry of the source being written, in `encoding` stored as `array`, without its ETag.
    IndexEntry EntryOf(Encoding encoding, SourceName array, std::uint64_t length) const;
    // Writes one variant's array (`array` and its length name) and notes its entry.
    bool Store(HeaderOutput& out, Encoding encoding, SourceName array, SourceName lengthName, const std::string& bytes);

    IndexLookup Lookup() const;

    std::unique_ptr<ArrayForm> inner_;
    const HeaderPlan& plan_;
    VariantPipeline* variants_;
    std::vector<IndexEntry> entries_;
    Refusal refusal_ = Refusal::none;
    std::size_t source_ = 0;  // being written
    std::uint64_t length_ = 0;
    std::string bytes_;  // its bytes so far, when compressed (compression takes the whole file)
    ETagHasher hasher_;  // its tag so far, when streamed
    IndexEntry streamed_;  // its entry, when streamed
};

}  // namespace core
