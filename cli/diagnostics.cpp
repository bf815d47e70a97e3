#include "cli/diagnostics.h"

#include <cstdio>

namespace cli {

int Fail(const std::string& message)
{
    std::fprintf(stderr, "orvane-convert: %s\n", message.c_str());
    return 1;
}

void Warn(const std::string& message)
{
    std::fprintf(stderr, "orvane-convert: warning: %s\n", message.c_str());
}

std::string NotAFile(const std::string& fileName)
{
    return fileName + ": is a folder, not a file";
}

}  // namespace cli
