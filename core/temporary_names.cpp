#include "core/temporary_names.h"

#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace core {

namespace {

// A slot is claimed, then its name written, then its folder published: the
// signal handler reads only published slots, and only async-signal-safe
// atomics and unlinkat are involved.
struct PendingName {
    std::atomic<bool> claimed{false};
    std::atomic<int> dirFd{-1};
    TemporaryName name = {};
};
PendingName g_pending[4];

}  // namespace

void MakeTemporaryName(TemporaryName& name)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device rd;
    std::memcpy(name, ".orvane-", 8);
    for (int i = 8; i < 14; ++i)
        name[i] = kLetters[rd() % (sizeof kLetters - 1)];
    name[14] = '\0';
}

void AnnounceTemporaryName(int dirFd, const TemporaryName& name)
{
    for (auto& slot : g_pending) {
        bool expected = false;
        if (slot.claimed.compare_exchange_strong(expected, true)) {
            std::memcpy(slot.name, name, sizeof slot.name);
            slot.dirFd.store(dirFd);
            return;
        }
    }
}

void WithdrawTemporaryName(int dirFd, const TemporaryName& name)
{
    for (auto& slot : g_pending) {
        if (slot.dirFd.load() == dirFd && std::strcmp(slot.name, name) == 0) {
            slot.dirFd.store(-1);
            slot.claimed.store(false);
            return;
        }
    }
}

void RemovePendingTemporaryFiles()
{
    for (auto& slot : g_pending) {
        const int dirFd = slot.dirFd.load();
        if (dirFd >= 0)
            ::unlinkat(dirFd, slot.name, 0);
    }
}

}  // namespace core
