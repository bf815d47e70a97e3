#include "core/header/serving_form.h"

#include "core/header/gzip.h"
#include "core/header/mime_types.h"

#include <algorithm>
#include <utility>

namespace core {

ServingForm::ServingForm(std::unique_ptr<CForm> inner, const HeaderPlan& plan) : inner_(std::move(inner)), plan_(plan)
{
}

bool ServingForm::BeginHeader(HeaderOutput& out)
{
    return inner_->BeginHeader(out);
}

bool ServingForm::BeginSource(HeaderOutput& out, std::size_t source, std::uint64_t length)
{
    source_ = source;
    const PlannedSource& planned = plan_.sources[source];
    entries_.push_back(
        {UrlPath(planned.stored), planned.Name(SourceName::array), length, MimeType(planned.stored), false});
    if (plan_.options.gzipMinSaving) {
        bytes_.clear();
        bytes_.reserve(static_cast<std::size_t>(length));
        return true;
    }
    return inner_->BeginSource(out, source, length);
}

bool ServingForm::Bytes(HeaderOutput& out, const unsigned char* data, std::size_t size, bool endsSource)
{
    if (plan_.options.gzipMinSaving) {
        bytes_.append(reinterpret_cast<const char*>(data), size);
        return true;
    }
    return inner_->Bytes(out, data, size, endsSource);
}

bool ServingForm::EndSource(HeaderOutput& out)
{
    if (plan_.options.gzipMinSaving) {
        std::string compressed = Gzip(bytes_);
        if (WorthCompressing(bytes_.size(), compressed.size(), *plan_.options.gzipMinSaving)) {
            entries_.back().gzipped = true;
            entries_.back().length = compressed.size();
            bytes_ = std::move(compressed);
        }
        if (!inner_->BeginSource(out, source_, bytes_.size()) || !Pass(out, bytes_))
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
    if (!plan_.indexNames.empty() && !out.Append(IndexTable(plan_.indexNames, entries_)))
        return false;
    return inner_->EndHeader(out);
}

}  // namespace core
