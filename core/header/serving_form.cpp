/*
 * Sits between the run that delivers the sources and the form that spells arrays, in one of two
 * modes set by the plan's gzipMinSaving. Without it, bytes pass straight through and are hashed on
 * the way; with it, they are collected, and EndSource chooses which variants to store. Either way
 * each stored array leaves an entry in `entries_`, from which EndHeader checks the budget and
 * spells the table, and Declarations declares it. One source is handled at a time: BeginSource,
 * its Bytes, then EndSource, all between BeginHeader and EndHeader.
 */
#include "core/header/serving_form.h"

#include "core/header/etag.h"
#include "core/header/gzip.h"
#include "core/header/lwip_form.h"
#include "core/header/mime_types.h"
#include "core/large_pages.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace core {

ServingForm::ServingForm(std::unique_ptr<ArrayForm> inner, const HeaderPlan& plan, VariantPipeline* variants)
    : inner_(std::move(inner))
    , plan_(plan)
    , variants_(variants)
{
}

bool ServingForm::BeginHeader(HeaderOutput& out)
{
    if (Compresses()) {
        // Room for the longest source at once: growing to it file by file
        // would fault in fresh pages at every step, which costs more than
        // everything else an unchanged re-run with a cache does.
        std::uint64_t longest = 0;
        for (const PlannedSource& source : plan_.sources)
            longest = std::max(longest, source.length);
        ReserveLargeRoom(bytes_, longest);
    }
    return inner_->BeginHeader(out);
}

bool ServingForm::BeginSource(HeaderOutput& out, std::size_t source, std::uint64_t length)
{
    // Set in both modes and before EntryOf, which reads them for the names and the identity
    // length.
    source_ = source;
    length_ = length;
    if (!Compresses()) {
        // One hasher serves every streamed source, so it starts afresh or the tag would cover
        // earlier files too.
        hasher_.Reset();
        streamed_ = EntryOf(Encoding::identity, SourceName::array, length);
        // The inner form gets the entry before the array begins, as in Store; the tag is still
        // empty, because the bytes have yet to come.
        inner_->NextEntry(streamed_);
        return inner_->BeginSource(out, source, length);
    }
    // Empties the text but keeps the room reserved in BeginHeader.
    bytes_.clear();
    return true;
}

bool ServingForm::Bytes(HeaderOutput& out, const unsigned char* data, std::size_t size, bool endsSource)
{
    if (!Compresses()) {
        hasher_.Update(data, size);
        return inner_->Bytes(out, data, size, endsSource);
    }
    // Nothing reaches `out` before EndSource, so there is no write that could fail here.
    bytes_.append(reinterpret_cast<const char*>(data), size);
    return true;
}

// `length` is what the array stores, while `length_` is the source's own size: a 1000 byte page
// stored as 300 bytes of gzip has length 300 and identityLength 1000.
IndexEntry ServingForm::EntryOf(Encoding encoding, SourceName array, std::uint64_t length) const
{
    const PlannedSource& source = plan_.sources[source_];
    const std::string relative = RelativeUrlPath(source.stored);
    IndexEntry entry;
    entry.urlPath = plan_.options.urlPrefix + '/' + relative;
    entry.identifier = source.Name(array);
    entry.length = length;
    entry.mimeType = ContentType(relative);
    entry.identityLength = length_;
    entry.encoding = encoding;
    entry.cacheControl = CacheControl(relative, entry.mimeType, plan_.options.cacheRules);
    return entry;
}

bool ServingForm::Store(HeaderOutput& out, Encoding encoding, SourceName array, SourceName lengthName,
                        const std::string& bytes)
{
    IndexEntry entry = EntryOf(encoding, array, bytes.size());
    // The tag is taken from the stored bytes, so each encoding of a source is hashed on its own.
    entry.etag = ETag(bytes);
    inner_->NextEntry(entry);
    entries_.push_back(std::move(entry));
    if (encoding != Encoding::identity)
        inner_->NextIsCompressed(encoding == Encoding::gzip ? ".gz" : ".br");
    if (!inner_->BeginArray(out, source_, array, lengthName, bytes.size()))
        return false;
    // Handed over in the chunks the writer would.
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t done = 0; done < bytes.size();) {
        const std::size_t size = std::min(bytes.size() - done, kChunkSize);
        // `done` moves first, so the chunk starts at done - size and the last one is known by done
        // reaching the end. Empty `bytes` skip the loop, and EndSource follows BeginArray
        // directly.
        done += size;
        if (!inner_->Bytes(out, data + done - size, size, done == bytes.size()))
            return false;
    }
    return inner_->EndSource(out);
}

bool ServingForm::EndSource(HeaderOutput& out)
{
    if (!Compresses()) {
        // Only now have all the bytes passed through the hasher.
        streamed_.etag = hasher_.Tag();
        entries_.push_back(std::move(streamed_));
        return inner_->EndSource(out);
    }
    // Holds a value here, since Compresses() tests exactly that.
    const int minSaving = *plan_.options.gzipMinSaving;
    CompressedVariants madeHere;
    // Without a pipeline the source is compressed on the spot, from the bytes collected.
    if (variants_ == nullptr) {
        std::optional<FileError> noCache;
        CompressVariants(bytes_, {}, plan_.options.brotli, nullptr, noCache, madeHere);
    }
    const CompressedVariants& variants = variants_ != nullptr ? variants_->Take(source_, bytes_) : madeHere;
    const std::string& gzip = variants.gzip;
    // The main array is always written: gzip if it saves enough, else the source as it is.
    const bool gzipped = WorthCompressing(bytes_.size(), gzip.size(), minSaving);
    if (!Store(out, gzipped ? Encoding::gzip : Encoding::identity, SourceName::array, SourceName::length,
               gzipped ? gzip : bytes_))
        return false;
    if (variants.brotli) {
        const std::string& brotli = *variants.brotli;
        // Brotli must save enough against the source and also beat a stored gzip: with gzip at 300
        // bytes, brotli at 300 is dropped and at 299 kept.
        if (WorthCompressing(bytes_.size(), brotli.size(), minSaving) && (!gzipped || brotli.size() < gzip.size())
            && !Store(out, Encoding::brotli, SourceName::brotli, SourceName::brotliLength, brotli))
            return false;
    }
    // Without gzip the main array already holds the plain bytes, so a second copy would be a
    // duplicate.
    if (plan_.options.identity && gzipped)
        return Store(out, Encoding::identity, SourceName::identity, SourceName::identityLength, bytes_);
    return true;
}

bool ServingForm::EndHeader(HeaderOutput& out)
{
    // Counts every stored variant, not the sources: 300 bytes of gzip plus 250 of brotli make 550.
    // A total equal to the budget passes. The check comes before the table and the inner form's
    // ending are written.
    if (plan_.options.budget) {
        const std::uint64_t total
            = std::accumulate(entries_.begin(), entries_.end(), std::uint64_t{0},
                              [](std::uint64_t sum, const IndexEntry& e) { return sum + e.length; });
        if (total > *plan_.options.budget) {
            refusal_ = Refusal::overBudget;
            return false;
        }
    }
    if (!plan_.indexNames.empty()) {
        // Stays empty when the table belongs elsewhere; the lwIP form is tested first, whatever
        // the storage.
        std::string table;
        if (plan_.options.form == FormOptions::Form::lwip)
            table = LwipFileList(plan_.indexNames, entries_, Lookup());
        else if (plan_.options.storage == FormOptions::Storage::header)
            table = IndexTable(plan_.indexNames, entries_, Lookup()) + IndexAccessors(plan_.indexNames);
        else if (plan_.options.storage == FormOptions::Storage::source)
            table = ExternalIndexTable(plan_.indexNames, entries_, Lookup()).definitions;
        // The assembler form's header holds the table (Declarations).
        if (!out.Append(table))
            return false;
    }
    return inner_->EndHeader(out);
}

IndexLookup ServingForm::Lookup() const
{
    IndexLookup lookup;
    lookup.urlPrefix = plan_.options.urlPrefix;
    // Joined with the prefix as EntryOf joins its URL paths: "/app" and "index.html" give
    // "/app/index.html".
    if (plan_.options.spaFallback)
        lookup.spaFallback = plan_.options.urlPrefix + '/' + *plan_.options.spaFallback;
    return lookup;
}

// Reads `entries_`, so it must be called after the last EndSource, or the table would lack the
// later sources.
std::string ServingForm::Declarations() const
{
    if (plan_.indexNames.empty())
        return inner_->Declarations();
    // The assembler form's header holds the table, static as in a header
    // of the C form: its pointers have the target's size.
    const std::string table = plan_.options.storage == FormOptions::Storage::assembly
        ? IndexTable(plan_.indexNames, entries_, Lookup())
        : ExternalIndexTable(plan_.indexNames, entries_, Lookup()).declarations;
    return inner_->Declarations(table, IndexAccessors(plan_.indexNames));
}

}  // namespace core
