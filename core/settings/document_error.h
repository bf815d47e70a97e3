#pragma once
// What a failed load or save of a document file reports.

#include "core/files/file_error.h"

#include <string>

namespace core {

struct DocumentError {
    enum class Kind {
        File,    // opening, reading, writing, closing or renaming failed: `file` says why
        Format,  // the file ends before its last field: "予期しないファイル形式です。"
        Other,   // anything else (a length that cannot be held): the default message
    };
    Kind kind = Kind::Other;
    FileError file;

    bool operator==(const DocumentError&) const = default;
};

// The message for `error`: the file error's message, the format message, or
// the load's or the save's default message. A file error without a path is
// named after `path`.
std::string DocumentErrorMessage(const DocumentError& error, const std::string& path, bool saving);

}  // namespace core
