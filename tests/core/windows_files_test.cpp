// The Windows file layer: the same contracts as on Linux, with UTF-8 names
// that reach the disk as wide characters.

#include "core/files/file_system.h"
#include "core/files/replacing_file.h"
#include "core/files/windows_files.h"
#include "core/path_rules.h"
#include "core/settings/settings_file.h"

#include "test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>
#include <windows.h>

namespace {

using core::FileErrorCause;
using testfiles::FolderEntries;
using testfiles::PathOf;
using testfiles::ReadFile;
using testfiles::TempFolder;
using testfiles::WriteFile;

const std::string kJapanese = "\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88";  // テスト

std::optional<core::FileError> Replace(const std::string& target, const std::string& bytes,
                                       core::ReplacingFile::Commit commit = core::ReplacingFile::Commit::Always)
{
    core::ReplacingFile file(target);
    core::ReplacingFile::Options options;
    options.commit = commit;
    if (auto err = file.Open(options))
        return err;
    if (auto err = file.Write(bytes.data(), bytes.size()))
        return err;
    return file.Finish();
}

TEST(WindowsFiles, ReplacingLeavesTheNewBytesUnderTheNameAndNothingBeside)
{
    TempFolder dir;
    const std::string target = dir / (kJapanese + ".h");
    for (const char* bytes : {"first", "second, longer", "3"}) {
        SCOPED_TRACE(bytes);
        const auto err = Replace(target, bytes);
        ASSERT_FALSE(err) << core::FileErrorMessage(*err);
        EXPECT_EQ(ReadFile(target), bytes);
        EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{kJapanese + ".h"});
    }
}

TEST(WindowsFiles, AnUnchangedTargetKeepsItsTimeAndAChangedOneIsReplaced)
{
    TempFolder dir;
    const std::string target = dir / "web.h";
    WriteFile(target, "same bytes");
    const auto path = PathOf(target);
    const auto old = std::filesystem::last_write_time(path) - std::chrono::hours(1);
    std::filesystem::last_write_time(path, old);
    ASSERT_FALSE(Replace(target, "same bytes", core::ReplacingFile::Commit::KeepIfUnchanged));
    EXPECT_EQ(std::filesystem::last_write_time(path), old);

    for (const char* bytes : {"same", "same bytes and more", "diff bytes"}) {
        SCOPED_TRACE(bytes);
        ASSERT_FALSE(Replace(target, bytes, core::ReplacingFile::Commit::KeepIfUnchanged));
        EXPECT_EQ(ReadFile(target), bytes);
        EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"web.h"});
        WriteFile(target, "same bytes");
    }
}

TEST(WindowsFiles, FailuresNameTheTargetAndLeaveNothing)
{
    TempFolder dir;
    const struct {
        std::string target;
        FileErrorCause cause;
    } table[] = {
        {dir / "missing/web.h", FileErrorCause::fileNotFound},
        {dir.path(), FileErrorCause::accessDenied},
        {"", FileErrorCause::fileNotFound},
        {dir / "bad\xFFname.h", FileErrorCause::badPath},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.target);
        const auto err = Replace(row.target, "x");
        ASSERT_TRUE(err);
        EXPECT_EQ(err->cause, row.cause);
        EXPECT_EQ(err->path, row.target);
    }
    EXPECT_TRUE(FolderEntries(dir.path()).empty());
}

TEST(WindowsFiles, SystemErrorsShowTheCausesKnownFromLinux)
{
    const struct {
        DWORD error;
        FileErrorCause cause;
    } table[] = {
        {ERROR_FILE_NOT_FOUND, FileErrorCause::fileNotFound},
        {ERROR_PATH_NOT_FOUND, FileErrorCause::fileNotFound},
        {ERROR_INVALID_NAME, FileErrorCause::badPath},
        {ERROR_FILENAME_EXCED_RANGE, FileErrorCause::badPath},
        {ERROR_TOO_MANY_OPEN_FILES, FileErrorCause::tooManyOpenFiles},
        {ERROR_ACCESS_DENIED, FileErrorCause::accessDenied},
        {ERROR_WRITE_PROTECT, FileErrorCause::accessDenied},
        {ERROR_INVALID_HANDLE, FileErrorCause::invalidFile},
        {ERROR_SHARING_VIOLATION, FileErrorCause::sharingViolation},
        {ERROR_LOCK_VIOLATION, FileErrorCause::lockViolation},
        {ERROR_DISK_FULL, FileErrorCause::diskFull},
        {ERROR_HANDLE_DISK_FULL, FileErrorCause::diskFull},
        {ERROR_SEEK, FileErrorCause::badSeek},
        {ERROR_CRC, FileErrorCause::hardIO},
        {ERROR_NOT_SUPPORTED, FileErrorCause::generic},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.error);
        EXPECT_EQ(core::CauseFromErrno(core::ErrnoFromWindowsError(row.error)), row.cause);
    }
}

TEST(WindowsFiles, OneFileHasOneIdentityWhateverItsName)
{
    TempFolder dir;
    WriteFile(dir / "a.txt", "a");
    WriteFile(dir / "b.txt", "b");
    core::FileStatus a, sameA, b;
    ASSERT_EQ(core::GetFileStatus(dir / "a.txt", a), 0);
    std::string backslashed = dir / "a.txt";
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    ASSERT_EQ(core::GetFileStatus(backslashed, sameA), 0);
    ASSERT_EQ(core::GetFileStatus(dir / "b.txt", b), 0);
    EXPECT_TRUE(core::SameFile(a, sameA));
    EXPECT_FALSE(core::SameFile(a, b));
    EXPECT_EQ(a.type, core::FileStatus::Type::regular);
    EXPECT_EQ(a.size, 1u);

    std::vector<std::string> names;
    ASSERT_EQ(core::ListFolder(dir.path(), names), 0);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "b.txt"}));
}

// Where a name starts decides whether it is absolute and which of its
// leading parts are folders to make.
TEST(WindowsFiles, NamesStartAtADriveAShareOrTheCurrentFolder)
{
    const struct {
        const char* name;
        std::size_t root;
        bool absolute;
    } table[] = {
        {.name = "C:\\a\\b.h", .root = 3, .absolute = true},
        {.name = "c:/a/b.h", .root = 3, .absolute = true},
        {.name = "C:a\\b.h", .root = 2, .absolute = false},  // the drive's current folder
        {.name = "\\a\\b.h", .root = 1, .absolute = true},   // the current drive's root
        {.name = "/a/b.h", .root = 1, .absolute = true},
        {.name = "\\\\server\\share\\a\\b.h", .root = 15, .absolute = true},
        {.name = "\\\\?\\C:\\a\\b.h", .root = 7, .absolute = true},
        {.name = "a\\b.h", .root = 0, .absolute = false},
        {.name = "", .root = 0, .absolute = false},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(core::FileNameRootLength(row.name), row.root);
        EXPECT_EQ(core::IsAbsoluteFileName(row.name), row.absolute);
    }
    EXPECT_EQ(core::GetDirPart("C:\\a/b\\c.h", core::kFileNameSeparators), "C:\\a/b\\");
}

TEST(WindowsFiles, SettingsFilesWithJapaneseNamesSaveAndLoad)
{
    TempFolder dir;
    core::ConversionList list;
    list.Append(kJapanese + ".html");
    list.m_strOutputFile = "web.h";
    const std::string path = dir / (kJapanese + ".orvd");
    ASSERT_FALSE(core::SaveConversionList(path, list));
    core::ConversionList loaded;
    ASSERT_FALSE(core::LoadConversionList(path, loaded));
    EXPECT_EQ(loaded.m_strFile, list.m_strFile);
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{kJapanese + ".orvd"});
}

}  // namespace
