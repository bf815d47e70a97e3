#pragma once
// The buffered output of one header run, shared by every form.

#include "core/files/file_error.h"
#include "core/files/replacing_file.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

namespace core {

// Collects the header's bytes and hands them to the replacing file in whole
// units at offsets that are multiples of the unit; only the last write is
// shorter. Aligned writes let the page cache hold the file in large pages,
// which makes writing it and reading it back (the unchanged re-run) markedly
// cheaper than writes that end wherever a row did. The first failure is kept
// and ends every later write.
class HeaderOutput {
public:
    // The most one Reserve may ask for. What passes a unit's end is moved
    // to the front after the unit is written, so reservations are kept small.
    static constexpr std::size_t kMaxReserve = std::size_t{16} << 10;

    // The write size. Past the processor's second-level cache the kernel's
    // copy out of the buffer slows down, and every header of more than one
    // unit fills its pages whole, so one size serves small and large.
    static constexpr std::size_t kUnit = std::size_t{128} << 10;

    explicit HeaderOutput(ReplacingFile& file);

    // Room for `size` bytes (at most kMaxReserve) at the returned position,
    // or null after a failed write. Commit() then marks where the text ends.
    char* Reserve([[maybe_unused]] std::size_t size) { return error_ ? nullptr : buffer_.get() + used_; }

    void Commit(const char* end)
    {
        used_ = static_cast<std::size_t>(end - buffer_.get());
        if (used_ >= kUnit)
            WriteUnit();
    }

    // Appends `text` of any length; false after a failed write.
    bool Append(std::string_view text);

    // Writes what is buffered, the header's end; false after a failed write.
    bool Flush();

    const std::optional<FileError>& error() const { return error_; }

    // A failure of the form's own (a file it writes beside the output):
    // becomes the output's error, which ends the run. Gives false.
    bool Fail(FileError error)
    {
        error_ = std::move(error);
        return false;
    }

private:
    // Writes the first unit and moves what follows it to the front.
    void WriteUnit();

    ReplacingFile& file_;
    std::unique_ptr<char[]> buffer_;  // kUnit + kMaxReserve bytes
    std::size_t used_ = 0;            // below kUnit between calls
    std::optional<FileError> error_;
};

}  // namespace core
