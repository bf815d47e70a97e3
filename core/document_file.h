#pragma once
// Reading and writing a document file through an archive. The document's own
// Serialize runs inside; every failure, of the system or of the format, comes
// back as one DocumentError.

#include "core/archive.h"
#include "core/document_error.h"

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

// Writes `fileName` by `write` over a storing archive, through a temporary
// file that replaces the target only when complete (or, where no temporary
// file can be made, the target itself). On failure the temporary file is
// removed and an existing target is as it was; the error names `fileName`
// for failures of the system, and is Kind::Other for anything else.
std::optional<DocumentError> WriteDocumentFile(const std::string& fileName, const std::function<void(Archive&)>& write);

}  // namespace core
