#include "core/replacing_file.h"

#include "file_size_limit.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace {

using core::FileError;
using core::FileErrorCause;
using core::ReplacingFile;
using testfiles::FolderEntries;
using testfiles::ReadFile;
using testfiles::TempFolder;
using testfiles::WriteFile;

// Replaces `name` with `bytes` and reports the first failure.
std::optional<FileError> Replace(const std::string& name, const std::string& bytes,
                                 ReplacingFile::Commit commit = ReplacingFile::Commit::Always)
{
    ReplacingFile file(name);
    if (auto err = file.Open())
        return err;
    if (auto err = file.Write(bytes.data(), bytes.size()))
        return err;
    return file.Finish(commit);
}

TEST(ReplacingFile, CommitReplacesTheTargetAndLeavesNoTemporaryFile)
{
    TempFolder dir;
    EXPECT_EQ(Replace(dir / "new.h", "first"), std::nullopt);
    EXPECT_EQ(ReadFile(dir / "new.h"), "first");
    EXPECT_EQ(Replace(dir / "new.h", "second"), std::nullopt);
    EXPECT_EQ(ReadFile(dir / "new.h"), "second");
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"new.h"});
}

TEST(ReplacingFile, AbandonKeepsTheOldContentAndLeavesNoTemporaryFile)
{
    TempFolder dir;
    WriteFile(dir / "web.h", "old content");
    {
        ReplacingFile file(dir / "web.h");
        ASSERT_EQ(file.Open(), std::nullopt);
        ASSERT_TRUE(file.writesTemporaryFile());
        ASSERT_EQ(file.Write("new", 3), std::nullopt);
        file.Abandon();
    }
    {
        // Going out of scope without Finish abandons too.
        ReplacingFile file(dir / "web.h");
        ASSERT_EQ(file.Open(), std::nullopt);
        ASSERT_EQ(file.Write("new", 3), std::nullopt);
    }
    EXPECT_EQ(ReadFile(dir / "web.h"), "old content");
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"web.h"});
}

TEST(ReplacingFile, KeepsPermissionBitsOfTheTarget)
{
    TempFolder dir;
    WriteFile(dir / "web.h", "old");
    ASSERT_EQ(::chmod((dir / "web.h").c_str(), 0640), 0);
    ASSERT_EQ(Replace(dir / "web.h", "new"), std::nullopt);
    EXPECT_EQ(testfiles::StatOf(dir / "web.h").st_mode & 07777, 0640u);

    // A new file gets the usual bits of the process's umask.
    const mode_t mask = ::umask(022);
    ASSERT_EQ(Replace(dir / "fresh.h", "new"), std::nullopt);
    ::umask(mask);
    EXPECT_EQ(testfiles::StatOf(dir / "fresh.h").st_mode & 07777, 0644u);
}

TEST(ReplacingFile, ReplacesTheFileALinkNamesAndKeepsTheLink)
{
    TempFolder dir;
    ASSERT_EQ(::mkdir((dir / "real").c_str(), 0777), 0);
    WriteFile(dir / "real/web.h", "old");
    ASSERT_EQ(::symlink("real/web.h", (dir / "web.h").c_str()), 0);
    // A dangling link gets the file it names created.
    ASSERT_EQ(::symlink("real/later.h", (dir / "later.h").c_str()), 0);

    ASSERT_EQ(Replace(dir / "web.h", "new"), std::nullopt);
    ASSERT_EQ(Replace(dir / "later.h", "made"), std::nullopt);

    struct stat st {};
    ASSERT_EQ(::lstat((dir / "web.h").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::lstat((dir / "later.h").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadFile(dir / "real/web.h"), "new");
    EXPECT_EQ(ReadFile(dir / "real/later.h"), "made");
    EXPECT_EQ(FolderEntries(dir / "real"), (std::vector<std::string>{"later.h", "web.h"}));
}

TEST(ReplacingFile, KeepIfUnchangedLeavesAnEqualTargetUntouched)
{
    TempFolder dir;
    // Larger than one comparison chunk, so the comparison loops.
    std::string content(200000, 'x');
    const std::string target = dir / "web.h";
    WriteFile(target, content);
    testfiles::BackdateMtime(target);
    const struct stat before = testfiles::StatOf(target);

    ASSERT_EQ(Replace(target, content, ReplacingFile::Commit::KeepIfUnchanged), std::nullopt);
    struct stat after = testfiles::StatOf(target);
    EXPECT_TRUE(testfiles::SameMtime(before, after));
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"web.h"});

    // One byte differing at the very end is a change.
    content.back() = 'y';
    ASSERT_EQ(Replace(target, content, ReplacingFile::Commit::KeepIfUnchanged), std::nullopt);
    after = testfiles::StatOf(target);
    EXPECT_FALSE(testfiles::SameMtime(before, after));
    EXPECT_EQ(ReadFile(target), content);

    // So is a different length with the same beginning.
    ASSERT_EQ(Replace(target, content + "z", ReplacingFile::Commit::KeepIfUnchanged), std::nullopt);
    EXPECT_EQ(ReadFile(target), content + "z");
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"web.h"});
}

TEST(ReplacingFile, OpenRefusesWhatCannotBeReplaced)
{
    TempFolder dir;
    WriteFile(dir / "file", "x");
    ASSERT_EQ(::mkdir((dir / "folder").c_str(), 0777), 0);
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0666), 0);
    ASSERT_EQ(::symlink("loop", (dir / "loop").c_str()), 0);
    const struct {
        std::string target;
        FileErrorCause cause;
    } table[] = {
        {"", FileErrorCause::fileNotFound},
        {dir / "missing/web.h", FileErrorCause::fileNotFound},
        {dir / "file/web.h", FileErrorCause::badPath},
        {dir / "folder", FileErrorCause::accessDenied},
        {dir.path(), FileErrorCause::accessDenied},
        // Renaming over a pipe or a device would replace the node itself.
        {dir / "pipe", FileErrorCause::accessDenied},
        {dir / "loop", FileErrorCause::badPath},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.target);
        ReplacingFile file(row.target);
        EXPECT_EQ(file.Open(ReplacingFile::Fallback::WriteTarget), (FileError{row.cause, row.target}));
    }
    EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{"file", "folder", "loop", "pipe"}));
    EXPECT_EQ(FolderEntries(dir / "folder"), std::vector<std::string>{});
}

TEST(ReplacingFile, WriteFailureIsReportedOnTheTargetAndLeavesItIntact)
{
    TempFolder dir;
    const std::string target = dir / "web.h";
    WriteFile(target, "old");
    // A file-size limit makes the write fail as a full disk would.
    std::optional<FileError> err;
    {
        const testfiles::FileSizeLimit limit(4096);
        err = Replace(target, std::string(10000, 'x'));
    }

    EXPECT_EQ(err, (FileError{FileErrorCause::diskFull, target}));
    EXPECT_EQ(ReadFile(target), "old");
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"web.h"});
}

TEST(ReplacingFile, PermissionBitsOfTheTargetAndItsFolderApply)
{
    TempFolder dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    ASSERT_EQ(::mkdir((dir / "locked").c_str(), 0777), 0);
    WriteFile(dir / "readonly.h", "old");
    WriteFile(dir / "locked/web.h", "old");
    ASSERT_EQ(::chmod((dir / "readonly.h").c_str(), 0444), 0);
    ASSERT_EQ(::chmod((dir / "locked/web.h").c_str(), 0666), 0);
    ASSERT_EQ(::chmod((dir / "locked").c_str(), 0555), 0);

    // The folder allows the rename, but a read-only file is not replaced.
    EXPECT_EQ(testfiles::RunUnprivileged([&] {
                  return static_cast<int>(Replace(dir / "readonly.h", "new").value_or(FileError{}).cause);
              }),
              static_cast<int>(FileErrorCause::accessDenied));
    EXPECT_EQ(ReadFile(dir / "readonly.h"), "old");

    // No temporary file can be made in a locked folder: without a fallback
    // nothing happens; with it the writable target is written in place.
    EXPECT_EQ(testfiles::RunUnprivileged([&] {
                  ReplacingFile file(dir / "locked/web.h");
                  return static_cast<int>(file.Open().value_or(FileError{FileErrorCause::none, {}}).cause);
              }),
              static_cast<int>(FileErrorCause::accessDenied));
    EXPECT_EQ(testfiles::RunUnprivileged([&] {
                  ReplacingFile file(dir / "locked/web.h");
                  if (file.Open(ReplacingFile::Fallback::WriteTarget) || file.writesTemporaryFile()
                      || file.Write("new", 3) || file.Finish())
                      return 1;
                  return 0;
              }),
              0);
    EXPECT_EQ(ReadFile(dir / "locked/web.h"), "new");
    EXPECT_EQ(FolderEntries(dir / "locked"), std::vector<std::string>{"web.h"});
    ::chmod((dir / "locked").c_str(), 0777);
}

}  // namespace
