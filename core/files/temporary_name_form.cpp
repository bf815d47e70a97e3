// The form of a temporary name, the same on both systems: a sweep by one
// build knows the names the other made.
#include "core/files/temporary_names.h"

#include <cstring>
#include <random>

namespace core {

namespace {

constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

}  // namespace

void MakeTemporaryName(TemporaryName& name)
{
    std::random_device rd;
    std::memcpy(name, ".orvane-", 8);
    for (int i = 8; i < 14; ++i)
        name[i] = kLetters[rd() % (sizeof kLetters - 1)];
    name[14] = '\0';
}

bool IsTemporaryName(const char* name)
{
    if (std::strncmp(name, ".orvane-", 8) != 0 || std::strlen(name) != 14)
        return false;
    for (int i = 8; i < 14; ++i) {
        if (name[i] == '\0' || std::strchr(kLetters, name[i]) == nullptr)
            return false;
    }
    return true;
}

}  // namespace core
