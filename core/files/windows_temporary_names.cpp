// Temporary names on Windows: the same short random names as on Linux; the
// files of writes in progress, removed when Ctrl+C or closing the console
// ends the program (the console's handler runs on a thread of its own); and
// the sweep of what writers killed outright left behind.

#include "core/files/temporary_names.h"
#include "core/files/windows_files.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>
#include <windows.h>

namespace core {

static_assert(kTemporaryFileAttributes == (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));

namespace {

std::mutex g_mutex;
std::vector<std::wstring> g_pending;

// Deletes `path` if it is a killed writer's file. Opening it shared with no
// one fails while any process has it open, so a writer at work keeps its file;
// what is checked is checked on that open file, so nothing can take its place
// between the check and the deletion.
void RemoveIfAbandoned(const std::wstring& path)
{
    const HANDLE file = ::CreateFileW(path.c_str(), DELETE | FILE_READ_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileInformationByHandle(file, &info)
        && (info.dwFileAttributes & kTemporaryFileAttributes) == kTemporaryFileAttributes
        && (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0
        && info.nNumberOfLinks == 1) {
        FILE_DISPOSITION_INFO disposition{.DeleteFile = TRUE};
        ::SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
    }
    ::CloseHandle(file);
}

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

void RemoveAbandonedTemporaryFiles(const std::wstring& folder)
{
    std::wstring prefix;
    WideFromUtf8(kTemporaryNamePrefix, prefix);
    const std::wstring pattern = folder + prefix + L'*';
    WIN32_FIND_DATAW found;
    const HANDLE search = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                             FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        if ((found.dwFileAttributes & kTemporaryFileAttributes) == kTemporaryFileAttributes
            && IsTemporaryName(Utf8FromWide(found.cFileName).c_str()))
            RemoveIfAbandoned(folder + found.cFileName);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

}  // namespace core
