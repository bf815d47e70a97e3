#include "cli/diagnostics.h"

#include "cli/messages.h"

#include <cstdio>

namespace cli {

int Fail(const std::string& message)
{
    std::fprintf(stderr, "orvane-convert: %s\n", message.c_str());
    return 1;
}

}  // namespace cli
