#pragma once
// The settings file of a conversion list (a ".orvd" document file): the count
// as a 32-bit little-endian integer, the ten slots and the output header as
// counted strings, nothing else.

#include "core/conversion_list.h"
#include "core/document_error.h"

#include <optional>
#include <string>

namespace core {

// Loads `fileName` into `list`. Each field read in full replaces its member at
// once, so a file cut short leaves the earlier fields loaded. A file of 0 bytes
// loads nothing and succeeds; bytes after the output header are ignored.
std::optional<DocumentError> LoadConversionList(const std::string& fileName, ConversionList& list);

// Writes `list` to `fileName` through a temporary file; a failure leaves an
// existing file as it was.
std::optional<DocumentError> SaveConversionList(const std::string& fileName, const ConversionList& list);

}  // namespace core
