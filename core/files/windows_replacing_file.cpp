// ReplacingFile on Windows, with the contract of replacing_file.h: the new
// content goes to a temporary file in the target's folder, which takes the
// target's place only when complete (ReplaceFileW, which keeps the target's
// attributes and security; MoveFileExW for a new file), so that a failure
// leaves the old file byte for byte and nothing beside it. Paths reach the
// system as wide characters with the \\?\ prefix.
//
// Writers of one existing file take turns on a named mutex that stands for
// the file (its volume and index, so every spelling and link of it meets the
// same one). A mutex, unlike a lock on the file itself, leaves the file free
// for ReplaceFileW, and the system hands it on when its holder is killed.
// The mutex is owned by the thread that opened the write, so a write is
// opened and finished on one thread. Every write first sweeps the target's
// folder of what killed writers left there.

#include "core/files/replacing_file.h"

#include "core/files/file_system.h"
#include "core/files/windows_files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cwchar>
#include <windows.h>

namespace core {

namespace {

constexpr std::size_t kCompareChunk = std::size_t{128} << 10;

bool InPlaceAllowed(int err)
{
    // Only a folder that refuses new files; a full or read-only disk would
    // fail in place too.
    return err == EACCES;
}

// Writes all of `size` bytes; false with the system's error left for LastErrno.
bool WriteAll(HANDLE h, const char* data, std::size_t size)
{
    while (size > 0) {
        const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(h, data, piece, &written, nullptr))
            return false;
        data += written;
        size -= written;
    }
    return true;
}

// Reads up to `size` bytes, fewer only at the end; -1 on failure.
long long ReadAll(HANDLE h, char* data, std::size_t size)
{
    std::size_t got = 0;
    while (got < size) {
        const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(size - got, 1u << 30));
        DWORD n = 0;
        if (!::ReadFile(h, data + got, piece, &n, nullptr))
            return -1;
        if (n == 0)
            break;
        got += n;
    }
    return static_cast<long long>(got);
}

bool SeekTo(HANDLE h, std::uint64_t offset)
{
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(offset);
    return ::SetFilePointerEx(h, at, nullptr, FILE_BEGIN) != 0;
}

bool CutAt(HANDLE h, std::uint64_t size)
{
    return SeekTo(h, size) && ::SetEndOfFile(h) != 0;
}

// The name of the mutex that writers of the file `file` take turns on. Local
// to the session: another session's writer of the same file does not wait.
std::wstring WriterMutexName(const FileStatus& file)
{
    wchar_t name[64];
    std::swprintf(name, std::size(name), L"Local\\orvane-writer-%llx-%llx",
                  static_cast<unsigned long long>(file.device), static_cast<unsigned long long>(file.index));
    return name;
}

// Takes the temporary file's mark off, so that the name it takes is an
// ordinary file: the attributes it had before the mark.
bool Unmark(HANDLE h)
{
    FILE_BASIC_INFO basic{};
    if (!::GetFileInformationByHandleEx(h, FileBasicInfo, &basic, sizeof basic))
        return false;
    basic.FileAttributes &= ~kTemporaryFileAttributes;
    if (basic.FileAttributes == 0)
        basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    return ::SetFileInformationByHandle(h, FileBasicInfo, &basic, sizeof basic) != 0;
}

}  // namespace

struct ReplacingFile::Windows {
    std::wstring target;
    std::wstring folder;  // ends with '\\'
    std::wstring temp;    // the temporary file, empty when none
    HANDLE out = INVALID_HANDLE_VALUE;
    bool ownsOut = true;  // false for standard output
    HANDLE compare = INVALID_HANDLE_VALUE;
    HANDLE writerMutex = nullptr;  // held from Open to the end of the write
    std::unique_ptr<char[]> compareBuffer;
    std::uint64_t matched = 0;
    std::uint64_t written = 0;  // in place: the new length so far
    std::uint64_t oldSize = 0;

    void Close(HANDLE& h, bool owned = true)
    {
        if (h != INVALID_HANDLE_VALUE && owned)
            ::CloseHandle(h);
        h = INVALID_HANDLE_VALUE;
    }
};

ReplacingFile::ReplacingFile(std::string target) : target_(std::move(target)), windows_(std::make_unique<Windows>()) {}

ReplacingFile::~ReplacingFile()
{
    Abandon();
}

std::optional<FileError> ReplacingFile::Open(const Options& options)
{
    Abandon();
    options_ = options;
    Windows& w = *windows_;
    if (target_ == kStandardOutputName) {
        w.out = ::GetStdHandle(STD_OUTPUT_HANDLE);
        if (w.out == INVALID_HANDLE_VALUE || w.out == nullptr) {
            w.out = INVALID_HANDLE_VALUE;
            return Error(EBADF);
        }
        w.ownsOut = false;
        kind_ = Kind::Stream;
        return std::nullopt;
    }
    if (const int err = WidePath(target_, w.target))
        return Error(err);

    FileStatus st;
    const int statErr = GetFileStatus(target_, st);
    const bool exists = statErr == 0;
    if (!exists && statErr != ENOENT)
        return Error(statErr);
    if (exists && st.type == FileStatus::Type::folder)
        return Error(EISDIR);
    if (exists && st.type != FileStatus::Type::regular) {
        // NUL, CON: written as they are.
        w.out = ::CreateFileW(w.target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
        if (w.out == INVALID_HANDLE_VALUE)
            return Error(LastErrno());
        w.ownsOut = true;
        kind_ = Kind::Stream;
        return std::nullopt;
    }
    if (exists) {
        // A read-only file is not ours to replace.
        const DWORD attributes = ::GetFileAttributesW(w.target.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
            return Error(EACCES);
    }
    const std::size_t slash = w.target.rfind(L'\\');
    w.folder = w.target.substr(0, slash + 1);
    RemoveAbandonedTemporaryFiles(w.folder);
    if (auto err = LockTarget(exists)) {
        CloseAll();
        return err;
    }
    if (options_.commit == Commit::KeepIfUnchanged && targetExists_) {
        w.compare
            = ::CreateFileW(w.target.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
        if (w.compare != INVALID_HANDLE_VALUE) {
            w.compareBuffer = std::make_unique_for_overwrite<char[]>(kCompareChunk);
            return std::nullopt;
        }
        // Not readable: nothing to compare with, so it is replaced.
    }
    if (auto err = CreateOutput(0)) {
        CloseAll();
        return err;
    }
    return std::nullopt;
}

// Waits for the turn to write the existing target. The file a waiting writer
// waited for may have been replaced meanwhile: it then waits for the file
// that holds the name now. What it learns of the target is taken in its turn.
std::optional<FileError> ReplacingFile::LockTarget(bool exists)
{
    Windows& w = *windows_;
    targetExists_ = false;
    w.oldSize = 0;
    for (int attempt = 0; exists; ++attempt) {
        FileStatus waited, named;
        if (const int err = GetFileStatus(target_, waited))
            return Error(err == ENOENT ? EBUSY : err);
        w.writerMutex = ::CreateMutexW(nullptr, FALSE, WriterMutexName(waited).c_str());
        if (w.writerMutex == nullptr)
            return Error(LastErrno());
        // WAIT_ABANDONED: the last holder was killed, and the turn is ours.
        const DWORD turn = ::WaitForSingleObject(w.writerMutex, INFINITE);
        if (turn != WAIT_OBJECT_0 && turn != WAIT_ABANDONED) {
            const int err = LastErrno();
            ::CloseHandle(w.writerMutex);
            w.writerMutex = nullptr;
            return Error(err);
        }
        const int namedErr = GetFileStatus(target_, named);
        if (namedErr == 0 && SameFile(waited, named)) {
            if (named.type != FileStatus::Type::regular)
                return Error(EBUSY);
            targetExists_ = true;
            w.oldSize = named.size;
            return std::nullopt;
        }
        ReleaseWriterMutex();
        // The name went meanwhile (a writer of a new file will take it).
        exists = namedErr != ENOENT;
        if (attempt == 1000)
            return Error(EBUSY);
    }
    return std::nullopt;
}

// The output, with the target's first `prefix` bytes (equal to the new ones)
// already in it: a new temporary file, or the target itself where the folder
// takes no new file and a fallback allows it.
std::optional<FileError> ReplacingFile::CreateOutput(std::uint64_t prefix)
{
    Windows& w = *windows_;
    int err = EEXIST;
    for (int attempt = 0; attempt < 16 && err == EEXIST; ++attempt) {
        TemporaryName name;
        MakeTemporaryName(name);
        std::wstring temp = w.folder;
        for (const char* c = name; *c != '\0'; ++c)
            temp += static_cast<wchar_t>(*c);
        AnnounceTemporaryPath(temp);
        // FILE_SHARE_DELETE lets Ctrl+C remove it while it is written; the
        // handle, shared for nothing else, tells a sweep it is at work.
        w.out = ::CreateFileW(temp.c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES, FILE_SHARE_DELETE, nullptr,
                              CREATE_NEW, kTemporaryFileAttributes, nullptr);
        if (w.out != INVALID_HANDLE_VALUE) {
            w.temp = std::move(temp);
            err = 0;
        } else {
            err = LastErrno();
            WithdrawTemporaryPath(temp);
        }
    }
    if (err != 0) {
        if (targetExists_ && InPlaceAllowed(err) && options_.fallback != Fallback::None)
            return OpenInPlace(prefix);
        return Error(err);
    }
    kind_ = Kind::Replacement;
    return CopyPrefix(prefix);
}

std::optional<FileError> ReplacingFile::CopyPrefix(std::uint64_t size)
{
    Windows& w = *windows_;
    if (size == 0)
        return std::nullopt;
    if (!SeekTo(w.compare, 0))
        return Error(LastErrno());
    for (std::uint64_t left = size; left > 0;) {
        const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(left, kCompareChunk));
        const long long got = ReadAll(w.compare, w.compareBuffer.get(), piece);
        if (got < 0)
            return Error(LastErrno());
        if (static_cast<std::size_t>(got) < piece)
            return Error(EIO);  // the target shrank meanwhile
        if (auto err = WriteOut(w.compareBuffer.get(), piece))
            return err;
        left -= piece;
    }
    return std::nullopt;
}

std::optional<FileError> ReplacingFile::OpenInPlace(std::uint64_t prefix)
{
    Windows& w = *windows_;
    // No one else writes the target meanwhile: a second writer fails with a
    // sharing violation rather than mix its bytes with these.
    w.out = ::CreateFileW(w.target.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    if (w.out == INVALID_HANDLE_VALUE)
        return Error(LastErrno());
    kind_ = Kind::InPlace;
    if (options_.fallback == Fallback::RestoreTarget) {
        oldBytes_.resize(static_cast<std::size_t>(w.oldSize));
        const long long got = ReadAll(w.out, oldBytes_.data(), oldBytes_.size());
        if (got < 0)
            return Error(LastErrno());
        oldBytes_.resize(static_cast<std::size_t>(got));
    }
    // A full disk shows now, while the old bytes are still whole.
    if (options_.reserve > w.oldSize) {
        if (!CutAt(w.out, options_.reserve)) {
            const int err = LastErrno();
            CutAt(w.out, w.oldSize);
            return Error(err);
        }
        touched_ = true;
    }
    w.written = prefix;
    if (!SeekTo(w.out, prefix))
        return Error(LastErrno());
    return std::nullopt;
}

std::optional<FileError> ReplacingFile::WriteOut(const char* data, std::size_t size)
{
    Windows& w = *windows_;
    if (size > 0 && kind_ == Kind::InPlace)
        touched_ = true;
    if (!WriteAll(w.out, data, size))
        return Error(LastErrno());
    w.written += size;
    return std::nullopt;
}

std::optional<FileError> ReplacingFile::Write(const void* data, std::size_t size)
{
    Windows& w = *windows_;
    const char* bytes = static_cast<const char*>(data);
    if (w.compare != INVALID_HANDLE_VALUE && w.out == INVALID_HANDLE_VALUE) {
        // Still equal to the target: compare, and make the output only at
        // the first difference.
        std::size_t done = 0;
        while (done < size) {
            const std::size_t piece = std::min(size - done, kCompareChunk);
            const long long got = ReadAll(w.compare, w.compareBuffer.get(), piece);
            if (got < 0)
                return Error(LastErrno());
            const std::size_t same = static_cast<std::size_t>(
                std::mismatch(bytes + done, bytes + done + static_cast<std::size_t>(got), w.compareBuffer.get()).first
                - (bytes + done));
            w.matched += same;
            done += same;
            if (same < piece)
                break;
        }
        if (done == size)
            return std::nullopt;
        if (auto err = CreateOutput(w.matched))
            return err;
        bytes += done;
        size -= done;
    }
    if (w.out == INVALID_HANDLE_VALUE)
        return Error(EBADF);
    return WriteOut(bytes, size);
}

std::optional<FileError> ReplacingFile::Finish()
{
    Windows& w = *windows_;
    if (w.compare != INVALID_HANDLE_VALUE && w.out == INVALID_HANDLE_VALUE) {
        char more = 0;
        const long long got = ReadAll(w.compare, &more, 1);
        if (got == 0) {
            // The same bytes: the target stays as it was, its time too.
            CloseAll();
            return std::nullopt;
        }
        // The new content is a shorter start of the old one.
        if (auto err = CreateOutput(w.matched)) {
            Abandon();
            return err;
        }
    }
    std::optional<FileError> result;
    switch (kind_) {
    case Kind::None: return Error(EBADF);
    case Kind::Stream: CloseAll(); return std::nullopt;
    case Kind::InPlace:
        if (!CutAt(w.out, w.written) || (options_.durability == Durability::Synced && !::FlushFileBuffers(w.out)))
            result = Error(LastErrno());
        if (result) {
            Abandon();
            return result;
        }
        CloseAll();
        return std::nullopt;
    case Kind::Replacement: break;
    }
    if ((options_.durability == Durability::Synced && !::FlushFileBuffers(w.out)) || !Unmark(w.out)) {
        result = Error(LastErrno());
        Abandon();
        return result;
    }
    w.Close(w.out);
    w.Close(w.compare);
    const bool replaced = targetExists_
        && ::ReplaceFileW(w.target.c_str(), w.temp.c_str(), nullptr,
                          REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr, nullptr);
    if (!replaced
        && !::MoveFileExW(w.temp.c_str(), w.target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        result = Error(LastErrno());
        Abandon();
        return result;
    }
    WithdrawTemporaryPath(w.temp);
    w.temp.clear();
    CloseAll();
    return std::nullopt;
}

void ReplacingFile::Abandon()
{
    Windows& w = *windows_;
    if (kind_ == Kind::InPlace && touched_ && w.out != INVALID_HANDLE_VALUE) {
        if (options_.fallback == Fallback::RestoreTarget) {
            if (SeekTo(w.out, 0))
                WriteAll(w.out, oldBytes_.data(), oldBytes_.size());
            CutAt(w.out, oldBytes_.size());
        } else if (w.written < options_.reserve) {
            // What was written stays; the room reserved after it goes.
            CutAt(w.out, std::max(w.written, w.oldSize));
        }
    }
    w.Close(w.out, w.ownsOut);
    if (!w.temp.empty()) {
        ::DeleteFileW(w.temp.c_str());
        WithdrawTemporaryPath(w.temp);
        w.temp.clear();
    }
    CloseAll();
}

void ReplacingFile::ReleaseWriterMutex()
{
    Windows& w = *windows_;
    if (w.writerMutex != nullptr) {
        ::ReleaseMutex(w.writerMutex);
        ::CloseHandle(w.writerMutex);
        w.writerMutex = nullptr;
    }
}

void ReplacingFile::CloseAll()
{
    Windows& w = *windows_;
    w.Close(w.out, w.ownsOut);
    w.Close(w.compare);
    ReleaseWriterMutex();
    w.ownsOut = true;
    w.compareBuffer.reset();
    w.matched = 0;
    w.written = 0;
    oldBytes_.clear();
    touched_ = false;
    kind_ = Kind::None;
}

}  // namespace core
