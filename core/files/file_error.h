#pragma once
// File errors: a cause and the file concerned. Every cause has its own
// Japanese message, the one the window and the command line both show.

#include <string>
#include <string_view>

namespace core {

// The numbering is part of the message ids (61856 + cause) and must not move.
enum class FileErrorCause {
    none = 0,
    generic = 1,
    fileNotFound = 2,
    badPath = 3,
    tooManyOpenFiles = 4,
    accessDenied = 5,
    invalidFile = 6,
    removeCurrentDir = 7,
    directoryFull = 8,
    badSeek = 9,
    hardIO = 10,
    sharingViolation = 11,
    lockViolation = 12,
    diskFull = 13,
    endOfFile = 14,
    // Beyond the framework's causes, so without a message id: the reader of
    // a pipe went away (with SIGPIPE ignored, a write fails with EPIPE).
    brokenPipe = 15,
    // A write to a file system mounted read-only.
    readOnlyFileSystem = 16,
    // A name Windows gives a device (NUL, CON, COM1...), with any extension.
    deviceName = 17,
};

struct FileError {
    FileErrorCause cause = FileErrorCause::generic;
    std::string path;  // file name as the program gave it to the system

    bool operator==(const FileError&) const = default;
};

// The cause for an errno value; anything unnamed is `generic`.
FileErrorCause CauseFromErrno(int err);

// A FileError for errno `err` on `path`.
FileError FileErrorFromErrno(int err, std::string path);

// The message template of a cause, with "%1" where the file goes.
const char* FileErrorTemplate(FileErrorCause cause);

// The message shown for `error`: the cause's template with %1 replaced by
// the path, or by "無題のファイル" when the path is empty.
std::string FileErrorMessage(const FileError& error);

// `text` with every "%1" replaced by `arg`.
std::string FormatMessage1(std::string_view text, std::string_view arg);

}  // namespace core
