#include "platform/full_path.h"

#include <unistd.h>

#include <cerrno>

#include <vector>

namespace platform {

namespace {

std::optional<std::string> CurrentFolder()
{
    std::vector<char> buf(4096);
    while (getcwd(buf.data(), buf.size()) == nullptr) {
        if (errno != ERANGE)
            return std::nullopt;
        buf.resize(buf.size() * 2);
    }
    return std::string(buf.data());
}

}  // namespace

std::optional<std::string> FullPath(std::string_view path)
{
    if (path.empty())
        return std::nullopt;
    std::string joined;
    if (path.front() != '/') {
        const auto cwd = CurrentFolder();
        if (!cwd)
            return std::nullopt;
        joined = *cwd + "/";
    }
    joined.append(path);

    std::vector<std::string_view> parts;
    std::string_view rest(joined);
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string full;
    for (const auto part : parts) {
        full += '/';
        full.append(part);
    }
    if (full.empty() || (joined.back() == '/' && full.back() != '/'))
        full += '/';
    return full;
}

std::string DisplayTitle(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace platform
