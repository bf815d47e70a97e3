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
#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>
#include <windows.h>

namespace {

using core::FileErrorCause;
using testfiles::FolderEntries;
using testfiles::PathOf;
using testfiles::ReadFile;
using testfiles::TempFolder;
using testfiles::WriteFile;

// Runs core's file functions on real folders: writing through ReplacingFile, sweeping up temporary
// files, taking turns, and mapping errors and names. Replace does the usual sequence of Open,
// Write and Finish, and the tests then list the folder, so that a temporary file left behind shows
// as an extra name. The killed writer takes two tests: one starts this same program again with a
// filter for the other and hands it the target in an environment variable. The constant is UTF-8,
// three bytes for each of its three characters.
const std::string kJapanese = "\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88";  // テスト

// `name` spelled with Windows' own separator.
std::string WithBackslashes(std::string name)
{
    std::replace(name.begin(), name.end(), '/', '\\');
    return name;
}

// Returns the first error of the three steps, or nothing on success. After an early return the
// file is destroyed without Finish, and the test of failures checks that nothing stays in the
// folder then.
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
    // The first round creates the target, the second replaces it with more bytes and the third
    // with a single one, where a remainder of the longer content would show.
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
    // An hour back is far more than a test takes, so a rewrite of the file cannot leave the same
    // time by chance.
    const auto old = std::filesystem::last_write_time(path) - std::chrono::hours(1);
    std::filesystem::last_write_time(path, old);
    ASSERT_FALSE(Replace(target, "same bytes", core::ReplacingFile::Commit::KeepIfUnchanged));
    EXPECT_EQ(std::filesystem::last_write_time(path), old);

    // Three ways to differ from the ten bytes on disk: a shorter beginning of them, the same
    // beginning with more after it, and ten other bytes. Comparing only sizes or only the common
    // part would miss one.
    for (const char* bytes : {"same", "same bytes and more", "diff bytes"}) {
        SCOPED_TRACE(bytes);
        ASSERT_FALSE(Replace(target, bytes, core::ReplacingFile::Commit::KeepIfUnchanged));
        EXPECT_EQ(ReadFile(target), bytes);
        EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"web.h"});
        // Puts the starting content back, so each round compares against the same bytes.
        WriteFile(target, "same bytes");
    }
}

TEST(WindowsFiles, FailuresNameTheTargetAndLeaveNothing)
{
    TempFolder dir;
    // The rows are a missing folder, a folder in place of a file, an empty name, and a name that
    // is not UTF-8, since the byte FF occurs nowhere in that encoding.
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
        // The error must carry the name as the caller gave it, not that of a temporary file.
        EXPECT_EQ(err->path, row.target);
    }
    EXPECT_TRUE(FolderEntries(dir.path()).empty());
}

// A file left as a writer leaves it: a temporary name, and the mark it is
// created with unless `marked` is false. Gives the handle when `held`, as a
// writer at work holds it; else closes it.
HANDLE MakeWritersFile(const std::string& name, bool marked, bool held)
{
    std::wstring wide;
    EXPECT_EQ(core::WidePath(name, wide), 0);
    // CREATE_NEW fails if the name is taken, so no earlier file is reused. While the handle is
    // open, FILE_SHARE_DELETE lets others delete or rename the file but not open it for reading or
    // writing.
    const HANDLE file = ::CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                      marked ? core::kTemporaryFileAttributes : FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE) << name;
    if (held)
        return file;
    ::CloseHandle(file);
    // Tells the caller that there is nothing to close; a real handle, given for `held`, is the
    // caller's to close.
    return INVALID_HANDLE_VALUE;
}

TEST(WindowsFiles, AWriteSweepsAwayWhatKilledWritersLeftAndNothingElse)
{
    TempFolder dir;
    MakeWritersFile(dir / ".orvane-Killed", true, false);
    // Has the same mark and form of name as the killed writer's file. Only the open handle tells
    // them apart, so it must stay open until after the write.
    const HANDLE atWork = MakeWritersFile(dir / ".orvane-AtWork", true, true);
    MakeWritersFile(dir / ".orvane-Users1", false, false);  // a user's own file of that form
    // Carries the mark, but has nine characters after the prefix where the file to be swept has
    // six.
    MakeWritersFile(dir / ".orvane-long-name", true, false);
    MakeWritersFile(dir / ".orvane-Linked", true, false);
    std::wstring linked, link;
    ASSERT_EQ(core::WidePath(dir / ".orvane-Linked", linked), 0);
    ASSERT_EQ(core::WidePath(dir / "kept.txt", link), 0);
    // The file now has two names, and both are expected to stay even though one has the form and
    // the mark of a temporary file.
    ASSERT_TRUE(::CreateHardLinkW(link.c_str(), linked.c_str(), nullptr));

    // Writing a different target in the same folder is enough to start the sweep.
    const auto err = Replace(dir / "web.h", "new");
    ASSERT_FALSE(err) << core::FileErrorMessage(*err);
    // Only ".orvane-Killed" is gone. The names are in byte order, with capitals before small
    // letters.
    EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{".orvane-AtWork", ".orvane-Linked",
                                                                   ".orvane-Users1", ".orvane-long-name",
                                                                   "kept.txt", "web.h"}));
    // The header carries none of the temporary file's mark.
    std::wstring header;
    ASSERT_EQ(core::WidePath(dir / "web.h", header), 0);
    // If the attributes could not be read, the call would return a value with every bit set, so
    // that failure fails this check too.
    EXPECT_EQ(::GetFileAttributesW(header.c_str()) & core::kTemporaryFileAttributes, 0u);
    ::CloseHandle(atWork);
}

constexpr wchar_t kKilledWriterTarget[] = L"ORVANE_TEST_KILLED_WRITER_TARGET";

// Run by the next test in a process of its own: a writer killed outright in
// the middle of its write, holding its turn and its temporary file.
TEST(WindowsFilesChild, WriterKilledAtWork)
{
    std::wstring target(MAX_PATH, L'\0');
    // The call returns the length without the terminator, or 0 when the variable is not set. The
    // resize thus cuts the buffer to the value, or to nothing in an ordinary run, which then skips
    // the test.
    target.resize(::GetEnvironmentVariableW(kKilledWriterTarget, target.data(), MAX_PATH));
    if (target.empty())
        GTEST_SKIP() << "run by KilledWritersTurnAndFileGoToTheNextWrite";
    core::ReplacingFile file(core::Utf8FromWide(target));
    ASSERT_FALSE(file.Open());
    // The four bytes are written and Finish is not reached, so the process ends with its temporary
    // file on disk and the target untouched.
    ASSERT_FALSE(file.Write("half", 4));
    ::TerminateProcess(::GetCurrentProcess(), 3);
}

TEST(WindowsFiles, KilledWritersTurnAndFileGoToTheNextWrite)
{
    TempFolder dir;
    const std::string target = dir / "web.h";
    WriteFile(target, "old");

    wchar_t self[MAX_PATH];
    ASSERT_GT(::GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
    // The program's path is quoted because it may hold spaces, and the filter limits the new
    // process to the one test.
    std::wstring command = L"\"" + std::wstring(self) + L"\" --gtest_filter=WindowsFilesChild.WriterKilledAtWork";
    std::wstring wideTarget;
    ASSERT_TRUE(core::WideFromUtf8(target, wideTarget));
    // The child inherits this process's environment, as CreateProcessW gets a null one. The
    // variable is cleared straight after the start, so the child test in this process still skips
    // itself.
    ASSERT_TRUE(::SetEnvironmentVariableW(kKilledWriterTarget, wideTarget.c_str()));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    // CreateProcessW may write into the command line, hence a string of our own and data() rather
    // than a literal.
    const bool started
        = ::CreateProcessW(self, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child);
    ::SetEnvironmentVariableW(kKilledWriterTarget, nullptr);
    ASSERT_TRUE(started);
    ::WaitForSingleObject(child.hProcess, INFINITE);
    DWORD exitCode = 0;
    ::GetExitCodeProcess(child.hProcess, &exitCode);
    ::CloseHandle(child.hProcess);
    ::CloseHandle(child.hThread);
    // The code 3 comes from the child's TerminateProcess call. A skipped or failed test would end
    // with another code, so this proves that the child got as far as its write.
    ASSERT_EQ(exitCode, 3u);
    const std::vector<std::string> left = FolderEntries(dir.path());
    ASSERT_EQ(left.size(), 2u);  // the writer's file is there to be swept
    // A name starting with a dot sorts before "web.h", so the leftover comes first.
    EXPECT_TRUE(left[0].starts_with(core::kTemporaryNamePrefix)) << left[0];

    // The dead child still had its turn when it ended, so this call would block if a turn did not
    // pass on at its holder's death.
    const auto err = Replace(target, "new");
    ASSERT_FALSE(err) << core::FileErrorMessage(*err);
    EXPECT_EQ(ReadFile(target), "new");
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"web.h"});
}

// A second writer of one file, under another spelling of its name, waits
// until the first is done instead of mixing its bytes with the first's.
TEST(WindowsFiles, WritersOfOneFileTakeTurns)
{
    TempFolder dir;
    const std::string target = dir / "web.h";
    WriteFile(target, "old");
    std::promise<void> firstOpen;
    // Orders the two writers without measuring time: if it is not yet true when the second Open
    // returns, the second did not wait.
    std::atomic<bool> firstFinishing = false;
    std::thread first([&] {
        core::ReplacingFile file(target);
        const bool opened = !file.Open() && !file.Write("first", 5);
        // The promise is kept even when opening failed, and the result is asserted only
        // afterwards. Asserting first would leave the main thread waiting for ever.
        firstOpen.set_value();
        ASSERT_TRUE(opened);
        // Long enough that a second writer not made to wait would be done.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // Set before Finish, because the second writer may be let in before Finish has returned
        // here.
        firstFinishing = true;
        ASSERT_FALSE(file.Finish());
    });
    firstOpen.get_future().wait();
    // The same file spelled with backslashes, so turns must go by the file and not by the string.
    core::ReplacingFile second(WithBackslashes(target));
    const auto err = second.Open();
    EXPECT_TRUE(firstFinishing);
    ASSERT_FALSE(err) << core::FileErrorMessage(*err);
    ASSERT_FALSE(second.Write("second", 6));
    ASSERT_FALSE(second.Finish());
    first.join();
    // The second writer finished last, so its bytes stand alone.
    EXPECT_EQ(ReadFile(target), "second");
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"web.h"});
}

TEST(WindowsFiles, SystemErrorsShowTheCausesKnownFromLinux)
{
    // Each error goes through two steps, from Windows error to errno and from errno to cause, so
    // several errors share a cause. ERROR_NOT_SUPPORTED shows where one without a cause of its own
    // ends up.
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
    // The status is taken again under the other spelling, so SameFile has to compare what the
    // system says about the file rather than names.
    ASSERT_EQ(core::GetFileStatus(WithBackslashes(dir / "a.txt"), sameA), 0);
    ASSERT_EQ(core::GetFileStatus(dir / "b.txt", b), 0);
    EXPECT_TRUE(core::SameFile(a, sameA));
    EXPECT_FALSE(core::SameFile(a, b));
    EXPECT_EQ(a.type, core::FileStatus::Type::regular);
    EXPECT_EQ(a.size, 1u);

    std::vector<std::string> names;
    ASSERT_EQ(core::ListFolder(dir.path(), names), 0);
    // The order in which a folder lists its files is not relied on, so the names are sorted before
    // comparing.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "b.txt"}));
}

// Where a name starts decides whether it is absolute and which of its
// leading parts are folders to make.
TEST(WindowsFiles, NamesStartAtADriveAShareOrTheCurrentFolder)
{
    // The root is the number of leading bytes that name a starting point: 3 for "C:\", and 15 for
    // "\\server\share\", counting 2 + 6 + 1 + 5 + 1. A root above 0 does not make a name absolute,
    // as "C:a\b.h" shows with 2.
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
    // The cut comes after the last separator of either kind, which stays in the result.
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
    // Compares the whole array of names, so the unused slots must come back equal as well.
    EXPECT_EQ(loaded.m_strFile, list.m_strFile);
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{kJapanese + ".orvd"});
}

}  // namespace
