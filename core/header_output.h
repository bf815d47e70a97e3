#pragma once
// The buffered output of one header run, shared by every form.

#include "core/file_error.h"
#include "core/replacing_file.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace core {

// Collects the header's bytes and hands them to the replacing file in large
// writes. The first failure is kept and ends every later write.
class HeaderOutput {
public:
    // A small buffer spares a small header from faulting in pages it never
    // fills; past 1 MiB of sources (a header of some 4 MiB), fewer write calls
    // outweigh the pages of a large one.
    static constexpr std::size_t kSmallBufferSize = std::size_t{128} << 10;
    static constexpr std::size_t kLargeBufferSize = std::size_t{1} << 20;
    static constexpr std::size_t SizeFor(std::uint64_t sourcesLength)
    {
        return sourcesLength > (std::uint64_t{1} << 20) ? kLargeBufferSize : kSmallBufferSize;
    }

    // A buffer of `capacity` bytes, at least kSmallBufferSize.
    HeaderOutput(ReplacingFile& file, std::size_t capacity);

    // Room for `size` bytes (at most kSmallBufferSize) at the returned
    // position, or null after a failed write. Commit() then marks where the
    // text ends.
    char* Reserve(std::size_t size)
    {
        if (capacity_ - used_ < size && !Flush())
            return nullptr;
        return buffer_.get() + used_;
    }

    void Commit(const char* end) { used_ = static_cast<std::size_t>(end - buffer_.get()); }

    // Appends `text` of any length; false after a failed write.
    bool Append(std::string_view text);

    // Writes what is buffered; false after a failed write.
    bool Flush();

    const std::optional<FileError>& error() const { return error_; }

private:
    ReplacingFile& file_;
    const std::size_t capacity_;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    std::optional<FileError> error_;
};

}  // namespace core
