#pragma once
// How a header spells its sources. The writer reads, buffers, compares and
// replaces; a form only turns what it is handed into text.

#include "core/header_output.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace core {

// The writer calls, in this order: BeginHeader once; for every source
// BeginSource, Bytes for each chunk, EndSource; EndHeader once. Every chunk
// but a source's last holds exactly kChunkSize bytes, so a form whose rows
// divide kChunkSize never sees a row straddle two chunks. Each call gives
// false after a failed write (the error is then in `out`).
class HeaderForm {
public:
    static constexpr std::size_t kChunkSize = 65536;

    virtual ~HeaderForm() = default;

    virtual bool BeginHeader(HeaderOutput& out) = 0;
    // `stored` is the source's stored path; `length` the bytes that follow.
    virtual bool BeginSource(HeaderOutput& out, const std::string& stored, std::uint64_t length) = 0;
    // `endsSource` marks the source's last chunk (never set for a source of 0 bytes).
    virtual bool Bytes(HeaderOutput& out, const unsigned char* data, std::size_t size, bool endsSource) = 0;
    virtual bool EndSource(HeaderOutput& out) = 0;
    virtual bool EndHeader(HeaderOutput& out) = 0;
};

}  // namespace core
