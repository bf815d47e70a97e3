#pragma once
// The settings file of a conversion list (a ".orvd" document file): the count
// as a 32-bit little-endian integer, the ten slots and the output header as
// counted strings, nothing else.

#include "core/settings/archive.h"
#include "core/settings/conversion_list.h"
#include "core/settings/document_error.h"

#include <optional>
#include <string>
#include <vector>

namespace core {

// The fields in order, through an archive (a document's Serialize). Reading
// assigns each member as soon as its field has been read in full; a count
// outside 0..10 is refused as a format error before it is assigned, so the
// slots are never indexed by it. A name that reads as code page 932 and as
// UTF-8 alike (Archive::OtherReadings) takes the reading that names an
// existing file below `folder`, where the list's paths lead; code page 932's
// when both or neither do. Failures throw ArchiveException.
void ReadConversionList(Archive& ar, ConversionList& list, const std::string& folder);
void WriteConversionList(Archive& ar, const ConversionList& list);

// Loads `fileName` into `list`, its paths leading from the file's folder. Each field read in full replaces its member at
// once, so a file cut short leaves the earlier fields loaded. A file of 0 bytes
// loads nothing and succeeds; bytes after the output header are ignored.
std::optional<DocumentError> LoadConversionList(const std::string& fileName, ConversionList& list);

// Writes `list` to `fileName` through a temporary file; a failure leaves an
// existing file as it was.
std::optional<DocumentError> SaveConversionList(const std::string& fileName, const ConversionList& list);

// The names in use, the listed slots and then the output header, that
// Windows would read as other names: each holds a character without a code
// page 932 form. Such a list is saved all the same (nothing is lost here);
// the window and orvane-convert say which names will not travel.
std::vector<std::string> NamesWithoutCp932Form(const ConversionList& list);

}  // namespace core
