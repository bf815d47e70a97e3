/*
 * Gathers text in one fixed buffer, written out when the next piece does not fit; the last bytes
 * need a final Flush.
 */
#include "core/header_output.h"

#include <algorithm>
#include <cstring>

namespace core {

HeaderOutput::HeaderOutput(ReplacingFile& file, std::size_t capacity)
    : file_(file), capacity_(capacity), buffer_(new char[capacity])
{
}

bool HeaderOutput::Append(std::string_view text)
{
    while (!text.empty()) {
        // Reserve can free no more than capacity_: 300 KiB through a 128 KiB buffer goes as 128,
        // 128 and 44.
        const std::size_t part = std::min(text.size(), capacity_);
        char* p = Reserve(part);
        if (p == nullptr)
            return false;
        std::memcpy(p, text.data(), part);
        used_ += part;
        text.remove_prefix(part);
    }
    return true;
}

bool HeaderOutput::Flush()
{
    if (error_)
        return false;
    error_ = file_.Write(buffer_.get(), used_);
    // Emptied even after a failed write, so later appends may still succeed until the buffer fills
    // and Flush refuses.
    used_ = 0;
    return !error_;
}

}  // namespace core
