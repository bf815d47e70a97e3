#pragma once
// Writes that replace a user's file. The new content goes to a file in the
// target's folder that has no name until it is complete (O_TMPFILE; a named
// temporary file only where the filesystem refuses that) and takes the
// target's name only then, so a failure or a kill leaves the old file byte for
// byte and nothing beside it. A target that is not a regular file (a pipe, a
// terminal, /dev/null, /dev/stdout) is a stream and is written directly.
//
// Every write of an existing file holds an exclusive flock(2) on it from Open
// to Finish or Abandon, so writers of one file, replacing or in place, follow
// one another: a second writer waits. Every write also removes from the
// target's folder what writers killed outright left there (see
// RemoveAbandonedTemporaryFiles).

#include "core/files/file_error.h"
#include "core/files/link_resolution.h"
#include "core/files/temporary_names.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace core {

class ReplacingFile {
public:
    enum class Fallback {
        None,           // the folder cannot take a new file: Open fails
        WriteTarget,    // ... write the existing target in place; a failure leaves what was written
        RestoreTarget,  // ... write it in place; a failure puts the old bytes back (for small files)
    };
    enum class Commit {
        Always,           // the new content replaces the target
        KeepIfUnchanged,  // a target with the same bytes is left untouched (mtime kept)
    };
    enum class Durability {
        Cached,  // the new name may reach the disk after Finish returns
        Synced,  // the file and its folder are flushed to the disk before Finish returns
    };
    enum class Kind {
        None,         // nothing to write to: not open, or the bytes so far equal the target's
        Replacement,  // a new file takes the target's name at Finish
        InPlace,      // the target itself is written
        Stream,       // the target is not a regular file: written as it is
    };
    struct Options {
        Commit commit = Commit::Always;
        Fallback fallback = Fallback::None;
        // At least the final size. An in-place write reserves it before it
        // touches the target, so a full disk is found while the old bytes are
        // still whole.
        std::uint64_t reserve = 0;
        Durability durability = Durability::Cached;
    };

    // `target` is a file name as given to the system. Symbolic links are
    // followed as the kernel's protected-symlinks rule allows: in a sticky,
    // world-writable folder only a link owned by the caller or by the folder's
    // owner. The file a link names is replaced and the link stays. A name of
    // one of this process's descriptors (/dev/stdout, /dev/fd/N,
    // /proc/self/fd/N) is written through that descriptor, at its offset.
    explicit ReplacingFile(std::string target);
    ~ReplacingFile();  // abandons an open, unfinished file
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Prepares the write. Fails with the cause of the system's error and the
    // target's name: an empty name or one holding a NUL byte, a directory, a
    // link that may not be followed (accessDenied) or a chain of links longer
    // than the system allows, a missing folder, an existing file the caller
    // may not write, a folder that cannot take a new file (unless a fallback
    // applies). Nothing is created or changed on failure.
    //
    // With KeepIfUnchanged and an existing target, the incoming bytes are
    // compared with the target's as they come; nothing is created until the
    // first difference, so an unchanged target needs no free space and no
    // write permission (a read-only file or file system). A failure to make
    // the new file, or that permission, then shows at Write or Finish.
    std::optional<FileError> Open(const Options& options);
    std::optional<FileError> Open() { return Open(Options{}); }

    // Appends all `size` bytes. Fails with the cause (disk full, I/O error...)
    // and the target's name; the caller then abandons.
    std::optional<FileError> Write(const void* data, std::size_t size);

    // Completes the write: a new file gets the target's permission bits,
    // owner and group (as far as the caller may give them; a member of the
    // group keeps the group) and access list, and then its name; a file that
    // replaces none has what a plain creation gives (umask, or the folder's
    // default access list). An in-place write is cut to the written length.
    // On failure nothing new is left and the target is as it was (in place:
    // as Abandon leaves it).
    std::optional<FileError> Finish();

    // Drops what was written: a new file vanishes, the target is untouched;
    // in place, RestoreTarget puts the old bytes back and WriteTarget leaves
    // what was written.
    void Abandon();

    Kind kind() const { return kind_; }

private:
    std::optional<FileError> OpenStream(const ResolvedTarget& resolved, bool regular);
    std::optional<FileError> LockTarget(bool exists);
    std::optional<FileError> CreateOutput(std::uint64_t prefix);
    std::optional<FileError> TakeTargetsOwnerAndMode();
    bool LockNamedFile(int fd) const;
    // Gives `make` fresh hidden names until one was free: `make(name)` gives
    // 0 once it made the name, EEXIST to ask for another, or another errno.
    // On 0 the name stays in tempName_, announced. Gives 0 or the last error.
    template <class Make> int NewTemporaryName(Make make);
    std::optional<FileError> OpenInPlace(std::uint64_t prefix);
    std::optional<FileError> CopyPrefix(std::uint64_t size);
    std::optional<FileError> WriteOut(const char* data, std::size_t size);
    std::optional<FileError> Diverge();
    std::optional<FileError> NameNewFile();
    std::optional<FileError> Error(int err) const { return FileErrorFromErrno(err, target_); }
    void RestoreOldBytes();
    void CloseAll();

    std::string target_;  // as the caller named it: used in messages
    std::string base_;    // the replaced file's name in its folder
    Options options_;
    Kind kind_ = Kind::None;
    int dirFd_ = -1;   // the replaced file's folder
    int fd_ = -1;      // the output
    int lockFd_ = -1;  // the existing target, locked for the whole write
    bool targetExists_ = false;
    unsigned targetMode_ = 0;
    unsigned targetUid_ = 0, targetGid_ = 0;
    bool unnamed_ = false;    // the new file is an O_TMPFILE
    TemporaryName tempName_ = {};  // a named temporary file of this write, "" when none

    // Comparing with the existing target until the first difference.
    int compareFd_ = -1;
    std::unique_ptr<char[]> compareBuffer_;
    std::size_t compareUsed_ = 0, compareFilled_ = 0;
    std::uint64_t matched_ = 0;
    int refusal_ = 0;  // why the target may not be written, found while it still may be kept

    // In place: the old bytes to put back, and whether any was overwritten.
    std::string oldBytes_;
    bool touched_ = false;

#ifdef _WIN32
    // The Windows build's state (windows_replacing_file.cpp), in place of the
    // descriptors above.
    struct Windows;
    std::unique_ptr<Windows> windows_;
    void ReleaseWriterMutex();
#endif
};

// Writes `text` as the whole of `target` through a ReplacingFile with
// `commit`: Open, Write, Finish, failing as they do.
std::optional<FileError> WriteWholeFile(const std::string& target, std::string_view text,
                                        ReplacingFile::Commit commit = ReplacingFile::Commit::Always);

}  // namespace core
