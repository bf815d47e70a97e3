// The form of a temporary name, the same on both systems: a sweep by one
// build knows the names the other made.
#include "core/files/temporary_names.h"

#include <cstring>
#include <random>

namespace core {

namespace {

constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kPrefixLength = sizeof kTemporaryNamePrefix - 1;
constexpr std::size_t kNameLength = kPrefixLength + 6;
static_assert(kNameLength < sizeof(TemporaryName));

}  // namespace

void MakeTemporaryName(TemporaryName& name)
{
    std::random_device rd;
    std::memcpy(name, kTemporaryNamePrefix, kPrefixLength);
    for (std::size_t i = kPrefixLength; i < kNameLength; ++i)
        name[i] = kLetters[rd() % (sizeof kLetters - 1)];
    name[kNameLength] = '\0';
}

bool IsTemporaryName(const char* name)
{
    if (std::strncmp(name, kTemporaryNamePrefix, kPrefixLength) != 0 || std::strlen(name) != kNameLength)
        return false;
    for (std::size_t i = kPrefixLength; i < kNameLength; ++i) {
        if (name[i] == '\0' || std::strchr(kLetters, name[i]) == nullptr)
            return false;
    }
    return true;
}

}  // namespace core
