// Built on ReplacingFile's contract alone, so both systems' file layers share it.
#include "core/files/replacing_file.h"

namespace core {

std::optional<FileError> WriteWholeFile(const std::string& target, std::string_view text, ReplacingFile::Commit commit)
{
    ReplacingFile file(target);
    if (auto err = file.Open({.commit = commit}))
        return err;
    if (auto err = file.Write(text.data(), text.size()))
        return err;
    return file.Finish();
}

}  // namespace core
