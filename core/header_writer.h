#pragma once
// The header writer: one `const char` array per listed source, its bytes in
// decimal, 32 values a row, CR LF line ends.

#include "core/conversion_list.h"
#include "core/file_error.h"
#include "core/replacing_file.h"

#include <optional>
#include <string>

namespace core {

// Writes the header named by list.m_strOutputFile, with a block for each of
// the slots 0 .. m_nFileCount-1 in order. Every stored path becomes a file
// name by ToFileName(baseDir, path). `baseDir` ends with '/' or is empty.
//
// Sources of any size are streamed through a fixed 65536-byte buffer, so
// memory stays constant; a declaration states the source's full length, taken
// before its bytes are read. The header goes to a temporary file that
// replaces the target only when the whole run worked (with KeepIfUnchanged an
// existing header holding the same bytes is left untouched, and needs no free
// space). A header in a folder that takes no new file, but that the caller may
// write, is written in place after reserving an upper bound of its size; a
// failure past that point leaves what was written (it is derived data).
//
// Gives nothing on success, else the file error that ended the run:
// - the header cannot be opened (a missing folder, a folder such as the one an
//   empty output path names, a read-only file): its cause and the header's name;
// - a source cannot be opened or read (a name holding a NUL byte: badPath):
//   its cause and the source's name; a
//   source that ends before its stated length: endOfFile;
// - a source that is the header itself (the same name, or the same file by a
//   link): sharingViolation and the source's name;
// - a write or the final rename fails: its cause (diskFull...) and the header's name;
// - a count outside 0..10: generic and the header's name, nothing read.
// After any failure an existing header is as it was, byte for byte (unless it
// was written in place), and no temporary file is left. An output that is not
// a regular file (a pipe, /dev/null, /dev/stdout) is written as a stream.
std::optional<FileError> WriteHeader(const ConversionList& list, const std::string& baseDir,
                                     ReplacingFile::Commit commit = ReplacingFile::Commit::Always);

}  // namespace core
