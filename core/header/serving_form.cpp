#include "core/header/serving_form.h"

#include "core/header/brotli.h"
#include "core/header/etag.h"
#include "core/header/gzip.h"
#include "core/header/mime_types.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace core {

ServingForm::ServingForm(std::unique_ptr<CForm> inner, Options options)
    : inner_(std::move(inner)), options_(std::move(options))
{
}

std::string RelativeUrlPath(const std::string& stored)
{
    return UrlPath(stored).substr(1);
}

bool ServingForm::BeginHeader(HeaderOutput& out)
{
    return inner_->BeginHeader(out);
}

bool ServingForm::BeginSource(HeaderOutput& out, const std::string& stored, std::uint64_t length)
{
    stored_ = stored;
    length_ = length;
    if (!Compresses()) {
        hasher_.Reset();
        return inner_->BeginSource(out, stored, length);
    }
    bytes_.clear();
    bytes_.reserve(static_cast<std::size_t>(length));
    return true;
}

bool ServingForm::Bytes(HeaderOutput& out, const unsigned char* data, std::size_t size, bool endsSource)
{
    if (!Compresses()) {
        hasher_.Update(data, size);
        return inner_->Bytes(out, data, size, endsSource);
    }
    bytes_.append(reinterpret_cast<const char*>(data), size);
    return true;
}

void ServingForm::NoteEntry(Encoding encoding, const std::string& identifier, std::uint64_t length, std::string etag)
{
    const std::string relative = RelativeUrlPath(stored_);
    IndexEntry entry;
    entry.urlPath = options_.urlPrefix + '/' + relative;
    entry.identifier = identifier;
    entry.length = length;
    entry.mimeType = ContentType(relative);
    entry.etag = std::move(etag);
    entry.identityLength = length_;
    entry.encoding = encoding;
    entry.cacheControl = CacheControl(relative, entry.mimeType, options_.cacheRules);
    entries_.push_back(std::move(entry));
}

// Writes one variant's array and notes its entry.
bool ServingForm::Store(HeaderOutput& out, Encoding encoding, const std::string& identifier, const std::string& bytes)
{
    NoteEntry(encoding, identifier, bytes.size(), ETag(bytes));
    if (!inner_->BeginArray(out, identifier, bytes.size()))
        return false;
    // Handed over in the chunks the writer would.
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t done = 0; done < bytes.size();) {
        const std::size_t size = std::min(bytes.size() - done, kChunkSize);
        done += size;
        if (!inner_->Bytes(out, data + done - size, size, done == bytes.size()))
            return false;
    }
    return inner_->EndSource(out);
}

bool ServingForm::EndSource(HeaderOutput& out)
{
    const std::string identifier = inner_->Identifier(stored_);
    if (!Compresses()) {
        NoteEntry(Encoding::identity, identifier, length_, hasher_.Tag());
        return inner_->EndSource(out);
    }
    const int minSaving = *options_.gzipMinSaving;
    std::string gzip = Gzip(bytes_);
    const bool gzipped = WorthCompressing(bytes_.size(), gzip.size(), minSaving);
    if (!Store(out, gzipped ? Encoding::gzip : Encoding::identity, identifier, gzipped ? gzip : bytes_))
        return false;
    if (options_.brotli) {
        const std::string brotli = Brotli(bytes_);
        if (WorthCompressing(bytes_.size(), brotli.size(), minSaving) && (!gzipped || brotli.size() < gzip.size())
            && !Store(out, Encoding::brotli, VariantIdentifier(identifier, Encoding::brotli), brotli))
            return false;
    }
    if (options_.identity && gzipped)
        return Store(out, Encoding::identity, VariantIdentifier(identifier, Encoding::identity), bytes_);
    return true;
}

bool ServingForm::EndHeader(HeaderOutput& out)
{
    if (options_.budget) {
        const std::uint64_t total
            = std::accumulate(entries_.begin(), entries_.end(), std::uint64_t{0},
                              [](std::uint64_t sum, const IndexEntry& e) { return sum + e.length; });
        if (total > *options_.budget) {
            refusal_ = Refusal::overBudget;
            return false;
        }
    }
    if (options_.indexName) {
        IndexLookup lookup;
        lookup.urlPrefix = options_.urlPrefix;
        if (options_.spaFallback) {
            lookup.spaFallback = options_.urlPrefix + '/' + *options_.spaFallback;
            if (!HasEntry(entries_, *lookup.spaFallback)) {
                refusal_ = Refusal::noFallback;
                return false;
            }
        }
        if (!out.Append(IndexTable(*options_.indexName, entries_, lookup)))
            return false;
    }
    return inner_->EndHeader(out);
}

}  // namespace core
