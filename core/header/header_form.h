#pragma once
// How a header spells its sources. The writer reads, buffers, compares and
// replaces; a form only turns what it is handed into text.

#include "core/files/header_output.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace core {

// The writer calls, in this order: BeginHeader once; for every source
// BeginSource, Bytes for each chunk, EndSource; EndHeader once. Every chunk
// but a source's last holds exactly kChunkSize bytes, so a form whose rows
// divide kChunkSize never sees a row straddle two chunks. Each call gives
// false after a failed write (the error is then in `out`).
class HeaderForm {
public:
    static constexpr std::size_t kChunkSize = 65536;
    // Source bytes a form formats into one reservation of output room; it
    // divides kChunkSize.
    static constexpr std::size_t kFormatBatch = 2048;

    virtual ~HeaderForm() = default;

    virtual bool BeginHeader(HeaderOutput& out) = 0;
    // `source` is the source's position in the plan; `length` the bytes that follow.
    virtual bool BeginSource(HeaderOutput& out, std::size_t source, std::uint64_t length) = 0;
    // `endsSource` marks the source's last chunk (never set for a source of 0 bytes).
    virtual bool Bytes(HeaderOutput& out, const unsigned char* data, std::size_t size, bool endsSource) = 0;
    virtual bool EndSource(HeaderOutput& out) = 0;
    virtual bool EndHeader(HeaderOutput& out) = 0;
};

static_assert(HeaderForm::kChunkSize % HeaderForm::kFormatBatch == 0);

// Hands `size` bytes to `format(data, batch, last, p)` kFormatBatch at a
// time; each call writes at most `room` bytes (at most kMaxReserve) at `p`
// and gives the end of its text; `last` marks the call with the final bytes.
// False after a failed write.
template <class Format>
bool FormatInBatches(HeaderOutput& out, const unsigned char* data, std::size_t size, std::size_t room, Format format)
{
    while (size > 0) {
        const std::size_t batch = std::min(size, HeaderForm::kFormatBatch);
        char* p = out.Reserve(room);
        if (p == nullptr)
            return false;
        size -= batch;
        out.Commit(format(data, batch, size == 0, p));
        data += batch;
    }
    return true;
}

}  // namespace core
