#pragma once
// Writes that replace a user's file. The new content goes to a temporary file
// in the target's folder and takes the target's name only when complete, so a
// failure leaves the old file byte for byte and no temporary file behind.

#include "core/file_error.h"

#include <cstddef>
#include <optional>
#include <string>

namespace core {

class ReplacingFile {
public:
    enum class Fallback {
        None,         // no temporary file, no write: Open fails
        WriteTarget,  // no temporary file can be made: write the target itself
    };
    enum class Commit {
        Always,           // the new content replaces the target
        KeepIfUnchanged,  // a target with the same bytes is left untouched (mtime kept)
    };

    // `target` is a file name as given to the system. A symbolic link is
    // followed, so the file it names is replaced and the link stays.
    explicit ReplacingFile(std::string target);
    ~ReplacingFile();  // abandons an open, uncommitted file
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Creates the temporary file beside the target (or, with WriteTarget and
    // no temporary file possible, creates or truncates the target itself).
    // Fails with the cause of the system's error and the target's name; an
    // empty name, a directory, a target that is not a regular file and an
    // existing file the caller may not write are refused before anything is
    // created.
    std::optional<FileError> Open(Fallback fallback = Fallback::None);

    // Appends all `size` bytes. Fails with the cause (disk full, I/O error...)
    // and the target's name; the caller then abandons.
    std::optional<FileError> Write(const void* data, std::size_t size);

    // Closes the file and, for a temporary file, renames it over the target,
    // giving it the target's permission bits when the target existed. On
    // failure the temporary file is removed and the target is as it was.
    std::optional<FileError> Finish(Commit commit = Commit::Always);

    // Closes and removes the temporary file; the target is untouched. Writing
    // the target itself (the WriteTarget fallback) leaves what was written.
    void Abandon();

    bool writesTemporaryFile() const { return !tempName_.empty(); }

private:
    bool SameBytesAsTarget();

    std::string target_;    // as the caller named it: used in messages
    std::string resolved_;  // the file actually replaced
    std::string tempName_;
    int fd_ = -1;
};

}  // namespace core
