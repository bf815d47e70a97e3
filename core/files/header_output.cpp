/*
 * Collects text in one buffer and passes it to the file in whole units, with Flush writing the
 * remainder last.
 */
#include "core/files/header_output.h"

#include <algorithm>
#include <cstring>

namespace core {

HeaderOutput::HeaderOutput(ReplacingFile& file)
    : file_(file)
    , buffer_(std::make_unique_for_overwrite<char[]>(kUnit + kMaxReserve))
{
}

void HeaderOutput::WriteUnit()
{
    if (error_)
        return;
    error_ = file_.Write(buffer_.get(), kUnit);
    // Commit calls this only once used_ has reached kUnit, so this cannot wrap: 131172 bytes used
    // leave 100 to move.
    used_ -= kUnit;
    // Less than one reservation: cheap next to the unit just written.
    std::memmove(buffer_.get(), buffer_.get() + kUnit, used_);
}

bool HeaderOutput::Append(std::string_view text)
{
    while (!text.empty()) {
        // 40000 bytes go as 16384, 16384 and 7232.
        const std::size_t part = std::min(text.size(), kMaxReserve);
        char* p = Reserve(part);
        if (p == nullptr)
            return false;
        std::memcpy(p, text.data(), part);
        Commit(p + part);
        text.remove_prefix(part);
    }
    return !error_;
}

bool HeaderOutput::Flush()
{
    if (error_)
        return false;
    error_ = file_.Write(buffer_.get(), used_);
    used_ = 0;
    return !error_;
}

}  // namespace core
