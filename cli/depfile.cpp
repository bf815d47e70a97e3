#include "cli/depfile.h"

#include "core/files/replacing_file.h"

namespace cli {

namespace {

void AppendEscaped(std::string& out, const std::string& name)
{
    for (const char c : name) {
        if (c == ' ' || c == '#')
            out += '\\';
        else if (c == '$')
            out += '$';
        out += c;
    }
}

std::string DepFileText(const std::string& target, const std::vector<std::string>& prerequisites)
{
    std::string text;
    AppendEscaped(text, target);
    text += ':';
    for (const std::string& name : prerequisites) {
        text += ' ';
        AppendEscaped(text, name);
    }
    text += '\n';
    return text;
}

}  // namespace

std::optional<core::FileError> WriteDepFile(const std::string& fileName, const std::string& target,
                                            const std::vector<std::string>& prerequisites)
{
    const std::string text = DepFileText(target, prerequisites);
    core::ReplacingFile file(fileName);
    // As the header: an unchanged run changes nothing (and needs no free
    // space), and a folder that takes no new file gets it written in place.
    if (auto err = file.Open({.commit = core::ReplacingFile::Commit::KeepIfUnchanged,
                              .fallback = core::ReplacingFile::Fallback::WriteTarget,
                              .reserve = text.size()}))
        return err;
    if (auto err = file.Write(text.data(), text.size()))
        return err;
    return file.Finish();
}

}  // namespace cli
