#pragma once
// The buffered output of one header run, shared by every form.

#include "core/file_error.h"
#include "core/replacing_file.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

namespace core {

// Collects the header's bytes and hands them to the replacing file in large
// writes (a 16 MiB source then costs only a few dozen write calls). The first
// failure is kept and ends every later write.
class HeaderOutput {
public:
    static constexpr std::size_t kBufferSize = std::size_t{1} << 20;

    explicit HeaderOutput(ReplacingFile& file);

    // Room for `size` bytes (at most kBufferSize) at the returned position, or
    // null after a failed write. Commit() then marks where the text ends.
    char* Reserve(std::size_t size)
    {
        if (kBufferSize - used_ < size && !Flush())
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
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    std::optional<FileError> error_;
};

}  // namespace core
