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
    return core::WriteWholeFile(fileName, DepFileText(target, prerequisites));
}

}  // namespace cli
