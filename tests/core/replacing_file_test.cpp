/*
 * Exercises ReplacingFile on real files, links, pipes and folders and checks what is left on disk
 * afterwards. A write goes through Open, Write and Finish in that order, and each step returns an
 * empty optional on success or the error that ended it. Replace runs the three steps for tests
 * that care only about the outcome, while others hold the object themselves to look at its kind or
 * at the folder between steps. Comparing whole folder listings is how the tests notice a leftover
 * temporary file. Cases about permission bits run their write inside RunUnprivileged, whose body
 * reports back through an int.
 */
#include "core/files/replacing_file.h"
#include "core/files/temporary_names.h"

#include "file_size_limit.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <acl/libacl.h>
#include <sys/acl.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <fcntl.h>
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
    // The object lives only for this call, so an early return below destroys it without Finish,
    // which abandons the write.
    ReplacingFile file(name);
    // Only the commit mode is set; the fallback keeps its default, so a folder that refuses a
    // temporary file shows up as an error here.
    if (auto err = file.Open({.commit = commit}))
        return err;
    if (auto err = file.Write(bytes.data(), bytes.size()))
        return err;
    return file.Finish();
}

TEST(ReplacingFile, CommitReplacesTheTargetAndLeavesNoTemporaryFile)
{
    TempFolder dir;
    EXPECT_EQ(Replace(dir / "new.h", "first"), std::nullopt);
    EXPECT_EQ(ReadFile(dir / "new.h"), "first");
    // The first call had no target to replace. This one finds the file the first call made, so
    // both starting states are covered.
    EXPECT_EQ(Replace(dir / "new.h", "second"), std::nullopt);
    EXPECT_EQ(ReadFile(dir / "new.h"), "second");
    // The comparison is with the full listing, so one extra name of whatever spelling fails it.
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"new.h"});
}

TEST(ReplacingFile, AbandonKeepsTheOldContentAndLeavesNoTemporaryFile)
{
    TempFolder dir;
    WriteFile(dir / "web.h", "old content");
    {
        ReplacingFile file(dir / "web.h");
        ASSERT_EQ(file.Open(), std::nullopt);
        // Without this check the test could pass for the wrong reason or fail confusingly: a write
        // made in place would already have touched the old bytes when Abandon is called.
        ASSERT_EQ(file.kind(), ReplacingFile::Kind::Replacement);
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
    // 0640 differs from the 0644 that a new file gets under the common umask 022, so the bits
    // found later cannot come from ordinary file creation.
    ASSERT_EQ(::chmod((dir / "web.h").c_str(), 0640), 0);
    ASSERT_EQ(Replace(dir / "web.h", "new"), std::nullopt);
    // The mask 07777 drops the file type from st_mode and keeps the nine permission bits plus
    // setuid, setgid and sticky.
    EXPECT_EQ(testfiles::StatOf(dir / "web.h").st_mode & 07777, 0640u);

    // A new file gets the usual bits of the process's umask.
    const mode_t mask = ::umask(022);
    ASSERT_EQ(Replace(dir / "fresh.h", "new"), std::nullopt);
    ::umask(mask);
    // Under umask 022 a creation mode of 0666 loses the write bits of group and others, which
    // gives 0644.
    EXPECT_EQ(testfiles::StatOf(dir / "fresh.h").st_mode & 07777, 0644u);
}

TEST(ReplacingFile, ReplacesTheFileALinkNamesAndKeepsTheLink)
{
    TempFolder dir;
    ASSERT_EQ(::mkdir((dir / "real").c_str(), 0777), 0);
    WriteFile(dir / "real/web.h", "old");
    // The link text is relative to the folder that holds the link, so it leads to real/web.h under
    // the temporary folder, wherever the test itself runs.
    ASSERT_EQ(::symlink("real/web.h", (dir / "web.h").c_str()), 0);
    // A dangling link gets the file it names created.
    ASSERT_EQ(::symlink("real/later.h", (dir / "later.h").c_str()), 0);

    ASSERT_EQ(Replace(dir / "web.h", "new"), std::nullopt);
    ASSERT_EQ(Replace(dir / "later.h", "made"), std::nullopt);

    struct stat st {};
    // lstat describes the link itself. stat would follow it and report a regular file whether or
    // not the link had survived.
    ASSERT_EQ(::lstat((dir / "web.h").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::lstat((dir / "later.h").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadFile(dir / "real/web.h"), "new");
    EXPECT_EQ(ReadFile(dir / "real/later.h"), "made");
    // The temporary folder's own listing would not show a leftover beside the real file, so the
    // folder the links lead to is listed.
    EXPECT_EQ(FolderEntries(dir / "real"), (std::vector<std::string>{"later.h", "web.h"}));
}

TEST(ReplacingFile, KeepIfUnchangedLeavesAnEqualTargetUntouched)
{
    TempFolder dir;
    // Larger than one comparison chunk, so the comparison loops.
    std::string content(200000, 'x');
    const std::string target = dir / "web.h";
    WriteFile(target, content);
    // With the time set back, a rewrite within the same clock tick as WriteFile still shows as a
    // changed time.
    testfiles::BackdateMtime(target);
    const struct stat before = testfiles::StatOf(target);

    ASSERT_EQ(Replace(target, content, ReplacingFile::Commit::KeepIfUnchanged), std::nullopt);
    struct stat after = testfiles::StatOf(target);
    EXPECT_TRUE(testfiles::SameMtime(before, after));
    // A renamed file would bring its own inode number, so this catches a replacement even if the
    // time had been copied over.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"web.h"});

    // One byte differing at the very end is a change.
    content.back() = 'y';
    ASSERT_EQ(Replace(target, content, ReplacingFile::Commit::KeepIfUnchanged), std::nullopt);
    after = testfiles::StatOf(target);
    // The earlier call left the file alone, so `before` still describes it and can be compared
    // again after the real change.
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
    // The link names itself, so resolving it never ends at a file.
    ASSERT_EQ(::symlink("loop", (dir / "loop").c_str()), 0);
    // Each row pairs a target with the cause Open must report. The name with a NUL inside is built
    // with an explicit length, because a std::string made from the bare literal would stop at the
    // NUL and become the ordinary name web.h.
    const struct {
        std::string target;
        FileErrorCause cause;
    } table[] = {
        {"", FileErrorCause::fileNotFound},
        {dir / "missing/web.h", FileErrorCause::fileNotFound},
        {dir / "file/web.h", FileErrorCause::badPath},
        {dir / "folder", FileErrorCause::accessDenied},
        {dir.path(), FileErrorCause::accessDenied},
        {dir / "loop", FileErrorCause::badPath},
        // The system would see the name cut short at the NUL.
        {dir / std::string("web.h\0.js", 10), FileErrorCause::badPath},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.target);
        ReplacingFile file(row.target);
        // The fallback is requested so that the refusal cannot be put down to its absence. The
        // error must carry the target exactly as the caller spelled it, even when it is empty.
        EXPECT_EQ(file.Open({.fallback = ReplacingFile::Fallback::WriteTarget}), (FileError{row.cause, row.target}));
    }
    // A name cut at the NUL would have left a web.h here.
    EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{"file", "folder", "loop"}));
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
        // 10000 bytes do not fit under the 4096-byte limit. The inner block ends right after this,
        // so the limit does not apply to the checks that follow.
        err = Replace(target, std::string(10000, 'x'));
    }

    // The error names the target the caller knows, not a temporary name it never saw.
    EXPECT_EQ(err, (FileError{FileErrorCause::diskFull, target}));
    EXPECT_EQ(ReadFile(target), "old");
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"web.h"});
}

TEST(ReplacingFile, PermissionBitsOfTheTargetAndItsFolderApply)
{
    TempFolder dir;
    // The writes below run without privilege, so the folder must let other users create and rename
    // names in it.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    ASSERT_EQ(::mkdir((dir / "locked").c_str(), 0777), 0);
    WriteFile(dir / "readonly.h", "old");
    WriteFile(dir / "locked/web.h", "old");
    ASSERT_EQ(::chmod((dir / "readonly.h").c_str(), 0444), 0);
    ASSERT_EQ(::chmod((dir / "locked/web.h").c_str(), 0666), 0);
    // 0555 still allows listing and entering the folder but not adding or removing names. It comes
    // last because the file inside has to be created first.
    ASSERT_EQ(::chmod((dir / "locked").c_str(), 0555), 0);

    // The folder allows the rename, but a read-only file is not replaced.
    EXPECT_EQ(testfiles::RunUnprivileged([&] {
                  // The body can hand back only an int, so the cause is cast here and again in the
                  // expected value.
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
                  // The conditions run from left to right and stop at the first one that is true.
                  // An optional holding an error counts as true, so 0 is returned only when each
                  // step succeeded and the file was opened in place.
                  if (file.Open({.fallback = ReplacingFile::Fallback::WriteTarget})
                      || file.kind() != ReplacingFile::Kind::InPlace
                      || file.Write("new", 3) || file.Finish())
                      return 1;
                  return 0;
              }),
              0);
    EXPECT_EQ(ReadFile(dir / "locked/web.h"), "new");
    EXPECT_EQ(FolderEntries(dir / "locked"), std::vector<std::string>{"web.h"});
    ::chmod((dir / "locked").c_str(), 0777);
}

TEST(ReplacingFile, NamesOfAnyLegalLengthAreReplaced)
{
    TempFolder dir;
    // 255 bytes: the longest name a folder holds, in ASCII and in Japanese.
    std::string japanese;
    // Each round adds three bytes of UTF-8, so 85 rounds give 255 bytes although the name has only
    // 85 characters.
    for (int i = 0; i < 85; ++i)
        japanese += "\xe3\x81\x82";  // あ
    // A path that ends within a few bytes of PATH_MAX.
    std::string deep = dir.path();
    // Each round adds 200 bytes, 199 letters and a slash. The loop stops once fewer than 209 bytes
    // remain below PATH_MAX, so there is still room for a file name.
    while (deep.size() + 200 + 8 < PATH_MAX) {
        deep += std::string(199, 'd') + "/";
        ASSERT_EQ(::mkdir(deep.c_str(), 0777), 0);
    }
    // Fills the path up to PATH_MAX - 2 bytes. PATH_MAX counts the terminating NUL, so this is one
    // byte short of the longest path a system call accepts. After the loop the name gets between 7
    // and 206 letters, which is within the 255 a folder allows.
    deep += std::string(PATH_MAX - 2 - deep.size(), 'h');
    // A temporary name formed by adding characters to these names, or to the longest path, would
    // be refused by the system, so each is both created and replaced.
    for (const std::string& name : {dir / std::string(255, 'a'), dir / japanese, deep}) {
        SCOPED_TRACE(name.size());
        ASSERT_EQ(Replace(name, "first"), std::nullopt);
        ASSERT_EQ(Replace(name, "second"), std::nullopt);
        EXPECT_EQ(ReadFile(name), "second");
        // The substring keeps the trailing slash, so it names the folder that holds the file.
        for (const auto& entry : FolderEntries(name.substr(0, name.rfind('/') + 1)))
            EXPECT_NE(entry.front(), '.') << "a temporary file is left";
    }
}

TEST(ReplacingFile, NothingNewIsVisibleWhileWritingAndTheModeIsSetBeforeTheName)
{
    TempFolder dir;
    const std::string target = dir / "secret.h";
    WriteFile(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    // The steps are called one by one here because the folder has to be looked at after Write and
    // before Finish.
    ReplacingFile file(target);
    ASSERT_EQ(file.Open(), std::nullopt);
    ASSERT_EQ(file.Write("new", 3), std::nullopt);
    // Others could read a new file that had a name of its own.
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"secret.h"});
    ASSERT_EQ(file.Finish(), std::nullopt);
    EXPECT_EQ(testfiles::StatOf(target).st_mode & 07777, 0600u);
    EXPECT_EQ(ReadFile(target), "new");
}

// Creates a symbolic link owned by `owner`, as if that user had planted it.
void PlantLink(const std::string& to, const std::string& at, uid_t owner)
{
    // A fatal assertion returns from the function it stands in, which is why this helper returns
    // void. A failure here does not by itself stop the calling test.
    ASSERT_EQ(::symlink(to.c_str(), at.c_str()), 0);
    // lchown changes the owner of the link itself. chown would follow it, changing the target's
    // owner or failing where the target does not exist.
    ASSERT_EQ(::lchown(at.c_str(), owner, owner), 0);
}

TEST(ReplacingFile, LinksInStickyWorldWritableFoldersAreFollowedOnlyAsTheKernelWould)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to plant links as another user";
    constexpr uid_t kNobody = 65534;
    struct Case {
        const char* what;
        mode_t folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        bool followed;
    };
    // In a folder that is both sticky and writable by everyone, Linux can refuse to follow a link
    // unless its owner is the process following it or the folder's owner. The first row breaks
    // both conditions. The next two each satisfy one of them, and the last two use folders that
    // lack either the sticky bit or write permission for others. The process runs as user 0, so a
    // link owned by 0 is its own.
    const Case table[] = {
        {"another user's link in a shared folder", 01777, 0, kNobody, false},
        {"own link in a shared folder", 01777, 0, 0, true},
        {"the folder owner's link", 01777, kNobody, kNobody, true},
        {"another user's link, folder not sticky", 0777, 0, kNobody, true},
        {"another user's link, sticky folder others cannot write", 01775, 0, kNobody, true},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.what);
        TempFolder dir;
        WriteFile(dir / "victim", "precious");
        ASSERT_EQ(::mkdir((dir / "shared").c_str(), 0700), 0);
        ASSERT_EQ(::chown((dir / "shared").c_str(), row.folderOwner, row.folderOwner), 0);
        // The mode given to mkdir is cut by the umask, so the exact bits, sticky included, are set
        // in a step of their own.
        ASSERT_EQ(::chmod((dir / "shared").c_str(), row.folderMode), 0);
        // One link leads to an existing file and the other to a name not yet taken, so replacing
        // and creating are both tried through a planted link.
        PlantLink(dir / "victim", dir / "shared/h.h", row.linkOwner);
        PlantLink(dir / "made", dir / "shared/new.h", row.linkOwner);

        const auto replaced = Replace(dir / "shared/h.h", "new");
        const auto created = Replace(dir / "shared/new.h", "new");
        if (row.followed) {
            EXPECT_EQ(replaced, std::nullopt);
            EXPECT_EQ(created, std::nullopt);
            EXPECT_EQ(ReadFile(dir / "victim"), "new");
            EXPECT_EQ(ReadFile(dir / "made"), "new");
        } else {
            EXPECT_EQ(replaced, (FileError{FileErrorCause::accessDenied, dir / "shared/h.h"}));
            EXPECT_EQ(created, (FileError{FileErrorCause::accessDenied, dir / "shared/new.h"}));
            EXPECT_EQ(ReadFile(dir / "victim"), "precious");
            // A refusal must also leave no file where the dangling link points.
            EXPECT_FALSE(testfiles::Exists(dir / "made"));
        }
        // Followed or refused, the shared folder must hold just its two names, with no temporary
        // file beside them.
        EXPECT_EQ(FolderEntries(dir / "shared"), (std::vector<std::string>{"h.h", "new.h"}));
    }
}

TEST(ReplacingFile, AChainOfLinksLongerThanTheSystemAllowsIsAnError)
{
    // Linux gives up after following 40 links in one lookup, so 40 is the last length that works
    // and 41 the first that fails.
    for (const int links : {40, 41}) {
        SCOPED_TRACE(links);
        TempFolder dir;
        WriteFile(dir / "end", "old");
        std::string next = "end";
        // Links are built from the end backwards: l0 names the file, l1 names l0, and so on. With
        // 40 links the last is l39, and opening it passes through 40 links.
        for (int i = 0; i < links; ++i) {
            const std::string name = "l" + std::to_string(i);
            ASSERT_EQ(::symlink(next.c_str(), (dir / name).c_str()), 0);
            next = name;
        }
        const auto err = Replace(dir / next, "new");
        if (links == 40) {
            EXPECT_EQ(err, std::nullopt);
            EXPECT_EQ(ReadFile(dir / "end"), "new");
        } else {
            EXPECT_EQ(err, (FileError{FileErrorCause::badPath, dir / next}));
            EXPECT_EQ(ReadFile(dir / "end"), "old");
        }
        // No link of the chain was replaced by a file.
        for (int i = 0; i < links; ++i) {
            struct stat st {};
            ASSERT_EQ(::lstat((dir / ("l" + std::to_string(i))).c_str(), &st), 0);
            EXPECT_TRUE(S_ISLNK(st.st_mode)) << i;
        }
    }
}

TEST(ReplacingFile, AStreamIsWrittenAsItIsAndNeverReplaced)
{
    TempFolder dir;
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0666), 0);
    // Opened without blocking, the read end returns at once although nobody writes yet. It must
    // stay open, because opening a FIFO for writing waits, or fails when non-blocking, while there
    // is no reader.
    const int fifoReader = ::open((dir / "fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(fifoReader, 0);
    // What a shell redirection to a file looks like through /dev/stdout.
    WriteFile(dir / "redirected", "");
    const int redirected = ::open((dir / "redirected").c_str(), O_WRONLY);
    ASSERT_GE(redirected, 0);
    const ino_t redirectedInode = testfiles::StatOf(dir / "redirected").st_ino;

    // An entry in this folder stands for an open descriptor of the process itself, so opening the
    // path reaches the pipe or file behind that number.
    const std::string self = "/proc/self/fd/";
    const struct {
        std::string target;
        int readBack;  // -1: nothing to read back
    } table[] = {
        {"/dev/null", -1},
        {self + std::to_string(pipeFds[1]), pipeFds[0]},
        {dir / "fifo", fifoReader},
        {self + std::to_string(redirected), -1},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.target);
        // A target may be a stream even when the caller asks for a comparison. A pipe has no old
        // content to read, so the bytes must go out in both modes.
        for (const auto commit : {ReplacingFile::Commit::Always, ReplacingFile::Commit::KeepIfUnchanged}) {
            ReplacingFile file(row.target);
            ASSERT_EQ(file.Open({.commit = commit}), std::nullopt);
            EXPECT_EQ(file.kind(), ReplacingFile::Kind::Stream);
            ASSERT_EQ(file.Write("abc", 3), std::nullopt);
            ASSERT_EQ(file.Finish(), std::nullopt);
            if (row.readBack >= 0) {
                char buf[8] = {};
                // Each pass reads its three bytes back, so the pipe is empty again before the next
                // one. The zeroed buffer is longer than three bytes, which leaves it terminated
                // for the string comparison.
                EXPECT_EQ(::read(row.readBack, buf, sizeof buf), 3);
                EXPECT_STREQ(buf, "abc");
            }
        }
    }
    struct stat st {};
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    // The test may run as root, where a rename over /dev/null would succeed and leave a regular
    // file in its place.
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_EQ(testfiles::StatOf(dir / "redirected").st_ino, redirectedInode);
    // Both commit modes wrote three bytes. Finding six in sequence shows that the second pass
    // neither emptied the file nor started again at its beginning.
    EXPECT_EQ(ReadFile(dir / "redirected"), "abcabc");
    EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{"fifo", "redirected"}));
    for (const int fd : {pipeFds[0], pipeFds[1], fifoReader, redirected})
        ::close(fd);
}

TEST(ReplacingFile, KeepIfUnchangedComparesAsTheBytesCome)
{
    TempFolder dir;
    const std::string target = dir / "web.h";
    std::string old(300000, 'x');
    // Every seventh byte becomes a letter that depends on its position: 0 gives a, 7 gives h, 14
    // gives o. The content is thus not uniform, and a comparison made at a wrong offset is likely
    // to show.
    for (std::size_t i = 0; i < old.size(); i += 7)
        old[i] = static_cast<char>('a' + i % 26);
    // The two rows with a change keep the length at 300000, so only the bytes can tell them from
    // the old file: the seven letters of CHANGED take the place of bytes 290000 to 290006. The
    // shorter rows agree with the old file as far as they go, so their difference shows only at
    // the end.
    const struct {
        const char* what;
        std::string incoming;
    } table[] = {
        {"the same bytes in pieces", old},
        {"a change past the read-ahead", old.substr(0, 290000) + "CHANGED" + old.substr(290007)},
        {"a change in the first byte", "Z" + old.substr(1)},
        {"shorter", old.substr(0, 123456)},
        {"longer", old + "more"},
        {"empty", ""},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.what);
        WriteFile(target, old);
        ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
        testfiles::BackdateMtime(target);
        const struct stat before = testfiles::StatOf(target);
        ReplacingFile file(target);
        ASSERT_EQ(file.Open({.commit = ReplacingFile::Commit::KeepIfUnchanged}), std::nullopt);
        // Uneven pieces, so that they straddle the read-ahead.
        for (std::size_t at = 0; at < row.incoming.size(); at += 70001)
            ASSERT_EQ(file.Write(row.incoming.data() + at, std::min<std::size_t>(70001, row.incoming.size() - at)),
                      std::nullopt);
        // The full 300000 bytes arrive as four pieces of 70001 and one of 19996. For the empty row
        // the loop makes no Write call at all, so Finish alone has to notice that the old content
        // must go.
        ASSERT_EQ(file.Finish(), std::nullopt);
        const struct stat after = testfiles::StatOf(target);
        EXPECT_EQ(ReadFile(target), row.incoming);
        // Only the row with identical bytes may keep the old time. The other rows must show a new
        // one.
        EXPECT_EQ(testfiles::SameMtime(before, after), row.incoming == old);
        EXPECT_EQ(after.st_mode & 07777, 0640u);
        EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"web.h"});
    }
}

TEST(ReplacingFile, InPlaceRestoreTargetPutsTheOldBytesBackAfterAFailure)
{
    TempFolder dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    ASSERT_EQ(::mkdir((dir / "locked").c_str(), 0777), 0);
    const std::string target = dir / "locked/setting.orvd";
    // The first byte differs from the rest, so old bytes put back at a shifted position would not
    // compare equal.
    std::string old(2520, 'o');
    old[0] = 'A';
    WriteFile(target, old);
    ASSERT_EQ(::chmod(target.c_str(), 0666), 0);
    ASSERT_EQ(::chmod((dir / "locked").c_str(), 0555), 0);

    const struct {
        ReplacingFile::Fallback fallback;
        std::string after;
    } table[] = {
        {ReplacingFile::Fallback::RestoreTarget, old},
        // Derived data: what was written stays.
        {ReplacingFile::Fallback::WriteTarget, std::string(4096, 'n')},
    };
    for (const auto& row : table) {
        WriteFile(target, old);
        // A file-size limit fails the write past 4096 bytes as a full disk
        // would, after the old bytes were overwritten.
        EXPECT_EQ(testfiles::RunUnprivileged([&] {
                      // By default a write past the file-size limit raises SIGXFSZ and kills the
                      // process. With the signal ignored, the write returns an error that can be
                      // checked.
                      std::signal(SIGXFSZ, SIG_IGN);
                      rlimit limited {4096, 4096};
                      if (::setrlimit(RLIMIT_FSIZE, &limited) != 0)
                          return 1;
                      ReplacingFile file(target);
                      // The return codes 1, 2 and 3 tell which stage went wrong: setting the
                      // limit, opening in place, or getting the expected error from Write.
                      if (file.Open({.fallback = row.fallback, .reserve = 10000})
                          || file.kind() != ReplacingFile::Kind::InPlace)
                          return 2;
                      const std::string incoming(10000, 'n');
                      // The first 4096 bytes go in and cover the 2520 old ones before the limit
                      // stops the rest. Restoring therefore has to cut the file back to 2520 bytes
                      // as well as rewrite them.
                      const auto err = file.Write(incoming.data(), incoming.size());
                      return err && err->cause == FileErrorCause::diskFull ? 0 : 3;
                  }),
                  0);
        EXPECT_EQ(ReadFile(target), row.after);
        EXPECT_EQ(FolderEntries(dir / "locked"), std::vector<std::string>{"setting.orvd"});
    }
    ::chmod((dir / "locked").c_str(), 0777);
}

// A leftover of a killed writer does not wait for a run that needs a
// temporary name of its own: any write in the folder removes it.
TEST(ReplacingFile, AnyWriteInTheFolderRemovesAKilledWritersLeftover)
{
    const struct {
        const char* what;
        ReplacingFile::Commit commit;
        bool targetExists;
    } table[] = {
        {"a new file", ReplacingFile::Commit::Always, false},
        {"an unchanged file", ReplacingFile::Commit::KeepIfUnchanged, true},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.what);
        TempFolder dir;
        if (row.targetExists)
            WriteFile(dir / "web.h", "same");
        core::TemporaryName leftover;
        core::MakeTemporaryName(leftover);
        // O_EXCL makes the open fail if the name is already taken, so the leftover is a file made
        // here.
        const int fd = ::open((dir / leftover).c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(fd, 0);
        // The mark needs the open descriptor. Closing it afterwards without removing the name
        // leaves the folder as a killed process would.
        core::MarkTemporaryFile(fd);
        ::close(fd);
        // One row creates the target and the other finds it unchanged, so the cleanup must happen
        // even when the write ends up replacing nothing.
        ASSERT_EQ(Replace(dir / "web.h", "same", row.commit), std::nullopt);
        EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"web.h"});
    }
}

// A member of a shared file's group who replaces it keeps the group, as
// `sed -i` does, and the bits with it.
TEST(ReplacingFile, AMemberOfTheTargetsGroupKeepsTheGroup)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to hand files to other users";
    constexpr uid_t kOwner = 4243;
    constexpr gid_t kShared = 4242;
    TempFolder dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    const std::string target = dir / "web.h";
    WriteFile(target, "old");
    ASSERT_EQ(::chown(target.c_str(), kOwner, kShared), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0664), 0);

    // The process is given kShared as a group. Mode 0664 lets only the owner and the group write,
    // so membership is what permits the replacement. An error becomes 1.
    EXPECT_EQ(testfiles::RunUnprivileged([&] { return Replace(target, "new") ? 1 : 0; }, {kShared}), 0);
    const struct stat st = testfiles::StatOf(target);
    EXPECT_EQ(ReadFile(target), "new");
    // A file normally takes the group of the process that creates it, so this value has to be set
    // on the new file. The owner is not compared, since an unprivileged process cannot give a file
    // away.
    EXPECT_EQ(st.st_gid, kShared);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
}

std::string AccessList(const std::string& name)
{
    // A file without extra entries still yields a list made from its permission bits, so "none"
    // means the call itself failed.
    const acl_t acl = ::acl_get_file(name.c_str(), ACL_TYPE_ACCESS);
    if (acl == nullptr)
        return "none";
    char* text = ::acl_to_any_text(acl, nullptr, ',', 0);
    // The text is copied into a string because the library's buffer, like the list, has to be
    // released with acl_free.
    std::string result = text != nullptr ? text : "?";
    ::acl_free(text);
    ::acl_free(acl);
    return result;
}

void SetAccessList(const std::string& name, const char* text, acl_type_t type = ACL_TYPE_ACCESS)
{
    // The list is parsed from its short text form. ACL_TYPE_DEFAULT is valid only for a folder,
    // where it decides what new entries inherit.
    const acl_t acl = ::acl_from_text(text);
    ASSERT_NE(acl, nullptr) << text;
    ASSERT_EQ(::acl_set_file(name.c_str(), type, acl), 0) << name;
    ::acl_free(acl);
}

// A replaced file keeps its access list, with or without a default list in
// its folder; a file the write creates gets what the folder's default list
// gives any new file (as `cat > file` would), not a narrower mask; a
// replaced file without a list of its own does not take the folder's.
TEST(ReplacingFile, AccessListsAreKeptAndInheritedAsForAnyFile)
{
    TempFolder dir;
    const mode_t mask = ::umask(022);
    WriteFile(dir / "listed.h", "old");
    SetAccessList(dir / "listed.h", "u::rw-,u:65534:rw-,g::r--,m::rw-,o::---");
    // The list is read back instead of being compared with the text above, since the library may
    // print the same entries in another form.
    const std::string listed = AccessList(dir / "listed.h");
    ASSERT_EQ(Replace(dir / "listed.h", "new"), std::nullopt);
    EXPECT_EQ(AccessList(dir / "listed.h"), listed);

    ASSERT_EQ(::mkdir((dir / "shared").c_str(), 0777), 0);
    WriteFile(dir / "shared/plain.h", "old");
    ASSERT_EQ(::chmod((dir / "shared/plain.h").c_str(), 0640), 0);
    const std::string plain = AccessList(dir / "shared/plain.h");
    WriteFile(dir / "shared/listed.h", "old");
    SetAccessList(dir / "shared/listed.h", "u::rw-,g::---,g:65534:r--,m::r--,o::---");
    const std::string sharedListed = AccessList(dir / "shared/listed.h");
    // The default list is set only after plain.h and listed.h exist. Files created later would
    // inherit it, and plain.h would no longer be a file without a list of its own.
    SetAccessList(dir / "shared", "u::rwx,u:65534:rwx,g::rwx,m::rwx,o::r-x", ACL_TYPE_DEFAULT);
    // This file is the model for new.h: a plain open with 0666 shows what the kernel gives any new
    // file in this folder.
    const int made = ::open((dir / "shared/cat.h").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    ASSERT_GE(made, 0);
    ::close(made);
    ASSERT_EQ(Replace(dir / "shared/new.h", "new"), std::nullopt);
    ASSERT_EQ(Replace(dir / "shared/plain.h", "new"), std::nullopt);
    ASSERT_EQ(Replace(dir / "shared/listed.h", "new"), std::nullopt);
    ::umask(mask);

    EXPECT_EQ(AccessList(dir / "shared/new.h"), AccessList(dir / "shared/cat.h"));
    EXPECT_EQ(testfiles::StatOf(dir / "shared/new.h").st_mode, testfiles::StatOf(dir / "shared/cat.h").st_mode);
    EXPECT_EQ(AccessList(dir / "shared/plain.h"), plain);
    EXPECT_EQ(testfiles::StatOf(dir / "shared/plain.h").st_mode & 07777, 0640u);
    EXPECT_EQ(AccessList(dir / "shared/listed.h"), sharedListed);
    // With an access list, the group bits of st_mode show the mask: rw- for the owner, r-- from
    // the mask and nothing for others give 0640, although the group's own entry is empty.
    EXPECT_EQ(testfiles::StatOf(dir / "shared/listed.h").st_mode & 07777, 0640u) << "the mask is the group's bits";
}

// The kernel follows a relative link from the folder that holds it, however
// deep that is; so does the write, past PATH_MAX in all.
TEST(ReplacingFile, ARelativeLinkIsFollowedFromItsFolderAtAnyDepth)
{
    TempFolder dir;
    std::string deep = dir.path();
    int depth = 0;
    // Stops at least 100 bytes short of PATH_MAX, so the links' own paths still fit in one system
    // call.
    while (deep.size() + 200 < PATH_MAX - 100) {
        deep += std::string(199, 'd') + "/";
        ASSERT_EQ(::mkdir(deep.c_str(), 0777), 0);
        ++depth;
    }
    // The link's folder and its target make more than PATH_MAX together.
    const std::string far(250, 'h');
    std::string up;
    for (int i = 0; i < depth; ++i)
        up += "../";
    // With a starting path of 20 bytes the loop makes 19 levels and 3820 bytes. Adding 57 bytes of
    // "../" and the 250-byte name gives 4127, more than 4096, so the link cannot be resolved by
    // joining the two strings into one path.
    ASSERT_GT(deep.size() + up.size() + far.size(), static_cast<std::size_t>(PATH_MAX));
    WriteFile(dir / far, "old");
    // The link text alone is short, about 300 bytes. Only together with its folder does it grow
    // too long.
    ASSERT_EQ(::symlink((up + far).c_str(), (deep + "web.h").c_str()), 0);
    ASSERT_EQ(::symlink((up + "made.h").c_str(), (deep + "new.h").c_str()), 0);

    ASSERT_EQ(Replace(deep + "web.h", "new"), std::nullopt);
    ASSERT_EQ(Replace(deep + "new.h", "made"), std::nullopt);
    EXPECT_EQ(ReadFile(dir / far), "new");
    EXPECT_EQ(ReadFile(dir / "made.h"), "made");
    struct stat st {};
    ASSERT_EQ(::lstat((deep + "web.h").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

}  // namespace
