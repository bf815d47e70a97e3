#include "core/header/serving_form.h"

#include "core/header/gzip.h"
#include "core/header/mime_types.h"

#include <algorithm>
#include <utility>

namespace core {

ServingForm::ServingForm(std::unique_ptr<CForm> inner, Options options)
    : inner_(std::move(inner)), options_(std::move(options))
{
}

bool ServingForm::BeginHeader(HeaderOutput& out)
{
    return inner_->BeginHeader(out);
}

bool ServingForm::BeginSource(HeaderOutput& out, const std::string& stored, std::uint64_t length)
{
    stored_ = stored;
    entries_.push_back({UrlPath(stored), inner_->Identifier(stored), length, MimeType(stored), false});
    if (options_.gzipMinSaving) {
        bytes_.clear();
        bytes_.reserve(static_cast<std::size_t>(length));
        return true;
    }
    return inner_->BeginSource(out, stored, length);
}

bool ServingForm::Bytes(HeaderOutput& out, const unsigned char* data, std::size_t size, bool endsSource)
{
    if (options_.gzipMinSaving) {
        bytes_.append(reinterpret_cast<const char*>(data), size);
        return true;
    }
    return inner_->Bytes(out, data, size, endsSource);
}

bool ServingForm::EndSource(HeaderOutput& out)
{
    if (options_.gzipMinSaving) {
        std::string compressed = Gzip(bytes_);
        if (WorthCompressing(bytes_.size(), compressed.size(), *options_.gzipMinSaving)) {
            entries_.back().gzipped = true;
            entries_.back().length = compressed.size();
            bytes_ = std::move(compressed);
        }
        if (!inner_->BeginSource(out, stored_, bytes_.size()) || !Pass(out, bytes_))
            return false;
    }
    return inner_->EndSource(out);
}

// Hands `bytes` to the inner form in the chunks the writer would.
bool ServingForm::Pass(HeaderOutput& out, const std::string& bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t done = 0; done < bytes.size();) {
        const std::size_t size = std::min(bytes.size() - done, kChunkSize);
        done += size;
        if (!inner_->Bytes(out, data + done - size, size, done == bytes.size()))
            return false;
    }
    return true;
}

bool ServingForm::EndHeader(HeaderOutput& out)
{
    const bool external = inner_->storage() == CForm::Storage::source;
    if (options_.indexName && !out.Append(IndexTable(*options_.indexName, entries_, external)))
        return false;
    return inner_->EndHeader(out);
}

std::string ServingForm::Declarations() const
{
    if (!options_.indexName)
        return inner_->Declarations({});
    return inner_->Declarations(IndexDeclarations(*options_.indexName), IndexAccessors(*options_.indexName));
}

}  // namespace core
