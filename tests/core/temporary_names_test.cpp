/*
 * Checks the names given to temporary files and the two ways of clearing such files away. Within
 * one process, names are announced and withdrawn, and a call without arguments removes the files
 * still announced. Across processes, a sweep of a folder removes what a killed writer left,
 * judging by name form, mark, locks, link count, file type and owner. Announcing, withdrawing and
 * sweeping take the folder as an open descriptor, so it is closed last.
 */
#include "core/files/temporary_names.h"

#include "scoped_env.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using testfiles::FolderEntries;
using testfiles::TempFolder;
using testfiles::WriteFile;

TEST(TemporaryNames, AreHiddenOfFixedLengthAndDiffer)
{
    core::TemporaryName a, b;
    core::MakeTemporaryName(a);
    core::MakeTemporaryName(b);
    EXPECT_EQ(std::strlen(a), 14u);
    EXPECT_EQ(std::strncmp(a, ".orvane-", 8), 0);
    EXPECT_STRNE(a, b);
}

TEST(TemporaryNames, RemovingPendingNamesTakesOnlyAnnouncedOnes)
{
    TempFolder dir;
    const int dirFd = ::open(dir.path().c_str(), O_PATH | O_DIRECTORY);
    ASSERT_GE(dirFd, 0);
    core::TemporaryName pending, withdrawn;
    core::MakeTemporaryName(pending);
    core::MakeTemporaryName(withdrawn);
    WriteFile(dir / pending, "");
    WriteFile(dir / withdrawn, "");
    WriteFile(dir / "web.h", "");

    // Both names are announced, so only the withdrawal tells them apart. The pending name is
    // withdrawn after the removal, so that no entry with this descriptor outlives the test.
    core::AnnounceTemporaryName(dirFd, pending);
    core::AnnounceTemporaryName(dirFd, withdrawn);
    core::WithdrawTemporaryName(dirFd, withdrawn);
    core::RemovePendingTemporaryFiles();
    core::WithdrawTemporaryName(dirFd, pending);

    EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{withdrawn, "web.h"}));
    ::close(dirFd);
}

// A fresh file `name`, marked as a writer's new file; gives its descriptor.
int MakeMarked(const std::string& name)
{
    // O_EXCL makes sure the file is new. EXPECT is used because a fatal ASSERT can't stand in a
    // function that returns a value. The caller closes the descriptor.
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    EXPECT_GE(fd, 0) << name;
    core::MarkTemporaryFile(fd);
    return fd;
}

// Holds a classic fcntl lock on `name` in a child process, as another
// program would, until the guard ends.
class LockedByAnotherProcess {
public:
    explicit LockedByAnotherProcess(const std::string& name)
    {
        int toChild[2], fromChild[2];
        EXPECT_EQ(::pipe(toChild), 0);
        EXPECT_EQ(::pipe(fromChild), 0);
        // A child is needed because classic fcntl locks belong to a process and do not conflict
        // within it.
        pid_ = ::fork();
        // The child first closes the pipe ends it does not use: with its own copy of toChild[1]
        // open, its read would never see the end of the pipe.
        if (pid_ == 0) {
            ::close(toChild[1]);
            ::close(fromChild[0]);
            const int fd = ::open(name.c_str(), O_RDWR);
            struct flock lock {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            char c = fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0 ? 'y' : 'n';
            // Reports the outcome, then blocks until the parent closes its end. _exit keeps the
            // child from running the test program's exit handlers.
            if (::write(fromChild[1], &c, 1) != 1 || ::read(toChild[0], &c, 1) < 0)
                ::_exit(1);
            ::_exit(0);
        }
        ::close(fromChild[1]);
        ::close(toChild[0]);
        release_ = toChild[1];
        char c = 0;
        // Waiting for the child's byte means the lock is in place before the constructor returns.
        EXPECT_EQ(::read(fromChild[0], &c, 1), 1);
        EXPECT_EQ(c, 'y') << "the child could not lock " << name;
        ::close(fromChild[0]);
    }
    // Closing comes first: the child ends only once its read returns, so waiting before that would
    // hang.
    ~LockedByAnotherProcess()
    {
        ::close(release_);
        ::waitpid(pid_, nullptr, 0);
    }

private:
    pid_t pid_ = -1;
    int release_ = -1;
};

// What a process killed between naming its new file and renaming it leaves
// is removed. Every other file of that name form stays: each case below is a
// marked leftover but for one property, or a file that was never one. On the
// disk's filesystem and on a tmpfs (which keeps user attributes since Linux
// 6.6).
TEST(TemporaryNames, SweepRemovesOnlyWhatAKilledWriterLeft)
{
    const char* tmp = std::getenv("TMPDIR");
    std::vector<std::string> roots{tmp && *tmp ? tmp : "/tmp"};
    struct stat shm {};
    if (::stat("/dev/shm", &shm) == 0 && S_ISDIR(shm.st_mode))
        roots.push_back("/dev/shm");
    for (const std::string& root : roots) {
        SCOPED_TRACE(root);
        const testfiles::ScopedEnv tmpdir("TMPDIR", root);
        TempFolder dir;
        const int dirFd = ::open(dir.path().c_str(), O_PATH | O_DIRECTORY);
        ASSERT_GE(dirFd, 0);
        std::vector<int> held;  // descriptors kept open until the sweep is done
        const auto name = [&] {
            core::TemporaryName made;
            core::MakeTemporaryName(made);
            return std::string(made);
        };
        const std::string abandoned = name(), atWork = name(), unmarked = name(), linked = name(), secondLink = name(),
                          othersFile = name(), locked = name(), folder = name(), symlink = name();
        ::close(MakeMarked(dir / abandoned));
        held.push_back(MakeMarked(dir / atWork));
        // An flock lasts as long as the open file it was taken on, so the descriptor stays in
        // held. It also conflicts with a second open of the file in this same process.
        ASSERT_EQ(::flock(held.back(), LOCK_EX), 0);
        WriteFile(dir / unmarked, "a user's own file");
        ::close(MakeMarked(dir / linked));
        ASSERT_EQ(::link((dir / linked).c_str(), (dir / secondLink).c_str()), 0);
        ::close(MakeMarked(dir / locked));
        const LockedByAnotherProcess lock(dir / locked);
        ASSERT_EQ(::mkdir((dir / folder).c_str(), 0700), 0);
        // The link points at the one file that is removed, but must itself stay.
        ASSERT_EQ(::symlink(abandoned.c_str(), (dir / symlink).c_str()), 0);
        std::vector<std::string> kept{atWork, unmarked, linked,        secondLink,           locked,
                                      folder, symlink,  ".orvane-abc", ".orvane-abcdef.tmp", "web.h"};
        // These carry the mark too, but their names are too short, too long or of another form.
        for (const char* other : {".orvane-abc", ".orvane-abcdef.tmp", "web.h"})
            ::close(MakeMarked(dir / other));
        // Only root can give a file to another user, so this case is made and expected only then.
        if (::geteuid() == 0) {
            ::close(MakeMarked(dir / othersFile));
            ASSERT_EQ(::chown((dir / othersFile).c_str(), 65534, 65534), 0);
            kept.push_back(othersFile);
        }

        core::RemoveAbandonedTemporaryFiles(dirFd);

        // The generated names have no fixed order, so the expected list is sorted before the
        // comparison.
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(FolderEntries(dir.path()), kept);
        for (const int fd : held)
            ::close(fd);
        ::close(dirFd);
    }
}

}  // namespace
