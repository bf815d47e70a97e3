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
// Sources of any size are streamed through a fixed buffer. The header goes to
// a temporary file that replaces the target only when the whole run worked;
// on any failure the old header is left byte for byte and the error names the
// file concerned (the source that cannot be read, or the header). A source
// that is the header itself fails with sharingViolation. A count outside
// 0..10 writes nothing and fails with `generic` on the header.
std::optional<FileError> WriteHeader(const ConversionList& list, const std::string& baseDir,
                                     ReplacingFile::Commit commit = ReplacingFile::Commit::Always);

}  // namespace core
