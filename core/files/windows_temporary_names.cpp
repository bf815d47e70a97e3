// Temporary names on Windows: the same short random names as on Linux, and
// the files of writes in progress, removed when Ctrl+C or closing the console
// ends the program (the console's handler runs on a thread of its own).

#include "core/files/temporary_names.h"
#include "core/files/windows_files.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>
#include <windows.h>

namespace core {

namespace {

std::mutex g_mutex;
std::vector<std::wstring> g_pending;

}  // namespace

void AnnounceTemporaryPath(const std::wstring& path)
{
    const std::lock_guard lock(g_mutex);
    g_pending.push_back(path);
}

void WithdrawTemporaryPath(const std::wstring& path)
{
    const std::lock_guard lock(g_mutex);
    const auto it = std::find(g_pending.begin(), g_pending.end(), path);
    if (it != g_pending.end())
        g_pending.erase(it);
}

void RemovePendingTemporaryFiles()
{
    // The writer holds the file open with FILE_SHARE_DELETE: the name goes
    // now, the file when the ending process closes it.
    const std::lock_guard lock(g_mutex);
    for (const std::wstring& path : g_pending)
        ::DeleteFileW(path.c_str());
    g_pending.clear();
}

}  // namespace core
