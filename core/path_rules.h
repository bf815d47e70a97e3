#pragma once
// Path rules. Stored relative paths are byte strings that always use the
// backslash as separator, so a settings file and a generated header are the
// same on every platform. Every rule counts and compares single bytes; none
// fails.

#include <optional>
#include <string>
#include <string_view>

namespace core {

// Leading bytes of `path` up to and including its last separator (any byte
// of `separators`); empty when there is none. Stored paths use "\\"; a file
// name uses the system's (kFileNameSeparators of core/files).
std::string GetDirPart(std::string_view path, std::string_view separators = "\\");

// The bytes of `path` after its last separator, a view into `path`: what
// GetDirPart leaves, so the two joined give `path` again.
std::string_view GetFilePart(std::string_view path, std::string_view separators = "\\");

// A file's name without its extension: the bytes before its last dot, when
// that dot is not the first byte; otherwise all of `name` (a leading dot
// starts a name, as in ".htaccess"). A view into `name`.
std::string_view GetStem(std::string_view name);

// Bytes before the first dot, when that dot is not the first byte;
// otherwise "hj". A dot in a folder name counts too.
std::string GetNamePart(std::string_view path);

// Bytes after the first dot (possibly none); "html" when there is no dot.
std::string GetExtPart(std::string_view path);

// `path` relative to `baseDir`, with '/' as separator. Inside the base
// folder (`path` starts with `baseDir` and is longer): the bytes after it.
// Outside it, both being absolute: one "../" for each folder of `baseDir`
// that `path` does not share, then the rest of `path`; folder names are
// compared byte for byte, as the file system compares them, and empty names
// (from "//") are skipped. With an empty `baseDir`, `path` itself. No result
// for an empty `path`, for the base folder or one of its parents (no file
// inside them is named), and for a relative `path` with a base folder.
std::optional<std::string> GetRelativePath(std::string_view baseDir, std::string_view path);

// Whether `relative` (GetRelativePath's '/'-separated form) can be stored:
// a name in it holding '\\', the stored separator, would be read back as
// folders, naming another file. Only names on Linux can hold one.
bool IsStorable(std::string_view relative);

// A path chosen by the user as it is stored, or why it has no stored form.
struct StoredPath {
    enum class Refusal {
        none,
        namesNoFile,  // GetRelativePath gives nothing: empty, the base folder or a parent
        backslash,    // not IsStorable
    };
    std::string path{};  // with Refusal::none
    Refusal refusal = Refusal::none;
};

// GetRelativePath, then every '/' turned into '\\'. Appended to `baseDir` it
// names the chosen file again, through ".." steps where it lies outside.
StoredPath ToStoredPath(std::string_view baseDir, std::string_view chosen);

// The file name of a stored path: `baseDir` followed by the path with every
// '\\' turned into '/'. Nothing else is normalised.
std::string ToFileName(std::string_view baseDir, std::string_view stored);

}  // namespace core
