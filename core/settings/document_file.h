#pragma once
// Reading and writing a document file through an archive. The document's own
// Serialize runs inside; every failure, of the system or of the format, comes
// back as one DocumentError.

#include "core/settings/archive.h"
#include "core/settings/document_error.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace core {

// Opens `fileName` for reading. When it can't be opened (or is a folder),
// returns the file error naming `fileName` and calls nothing. Otherwise calls
// `opened`, then, unless the file is empty, `read` over a loading archive on
// the file. Bytes that `read` leaves are never read. Any failure inside
// `read` (an ArchiveException, exhausted memory, any other exception) ends
// the load and is returned: a read error as a file error, a file that ends
// too early as Kind::Format, everything else as Kind::Other.
std::optional<DocumentError> ReadDocumentFile(const std::string& fileName, const std::function<void()>& opened,
                                              const std::function<void(Archive&)>& read);

// The same load over `size` bytes in memory (for checks of the format
// without a file). Empty data calls nothing.
std::optional<DocumentError> ReadDocumentBytes(const void* data, std::size_t size,
                                               const std::function<void(Archive&)>& read);

// Writes the document by `write` over a storing archive into `bytes`: what
// WriteDocumentFile would put in a file. On failure `bytes` holds part of it.
std::optional<DocumentError> WriteDocumentBytes(std::string& bytes, const std::function<void(Archive&)>& write);

// Writes `fileName` by `write` over a storing archive. The whole document is
// made in memory first, then goes to a new file that replaces the target only
// when complete, flushed to the disk with its folder before this returns.
// Where the folder takes no new file but the target may be written, the
// target is written in place after reserving its new size, and put back as it
// was if anything fails. On failure an existing target is as it was and
// nothing is left beside it; the error names `fileName` for failures of the
// system, and is Kind::Other for anything else (nothing is then opened).
std::optional<DocumentError> WriteDocumentFile(const std::string& fileName, const std::function<void(Archive&)>& write);

}  // namespace core
