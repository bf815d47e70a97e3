/*
 * Checks how system error numbers become causes and how a cause and a path become the Japanese
 * text shown to the user. Two tests walk tables, one from errno to cause and one from cause to
 * full message, so a changed mapping or wording shows up as a single failing row. The others cover
 * an empty path and text inserted into a message template.
 */
#include "core/files/file_error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

using core::FileErrorCause;

TEST(FileError, CausesFollowTheSystemsErrors)
{
    // Several numbers may share one cause, as ENOTDIR, ENAMETOOLONG and ELOOP do with badPath.
    // ENOMEM and EAGAIN have no cause of their own here and must come out as generic, not as none,
    // or a failure would read as success.
    const struct {
        int err;
        FileErrorCause cause;
    } table[] = {
        {0, FileErrorCause::none},
        {ENOENT, FileErrorCause::fileNotFound},
        {ENOTDIR, FileErrorCause::badPath},
        {ENAMETOOLONG, FileErrorCause::badPath},
        {ELOOP, FileErrorCause::badPath},
        {EMFILE, FileErrorCause::tooManyOpenFiles},
        {ENFILE, FileErrorCause::tooManyOpenFiles},
        {EACCES, FileErrorCause::accessDenied},
        {EPERM, FileErrorCause::accessDenied},
        {EISDIR, FileErrorCause::accessDenied},
        {EROFS, FileErrorCause::readOnlyFileSystem},
        {EBADF, FileErrorCause::invalidFile},
        {ESPIPE, FileErrorCause::badSeek},
        {EIO, FileErrorCause::hardIO},
        {EBUSY, FileErrorCause::sharingViolation},
        {ETXTBSY, FileErrorCause::sharingViolation},
        {ENOLCK, FileErrorCause::lockViolation},
        {ENOSPC, FileErrorCause::diskFull},
#ifdef EDQUOT  // not on Windows
        {EDQUOT, FileErrorCause::diskFull},
#endif
        {EFBIG, FileErrorCause::diskFull},
        {EPIPE, FileErrorCause::brokenPipe},
        {ENOMEM, FileErrorCause::generic},
        {EAGAIN, FileErrorCause::generic},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.err);
        EXPECT_EQ(core::CauseFromErrno(row.err), row.cause);
        EXPECT_EQ(core::FileErrorFromErrno(row.err, "f"), (core::FileError{row.cause, "f"}));
    }
}

TEST(FileError, EveryCauseHasItsMessageWithThePath)
{
    // The message for none is the one row without the path, although the loop passes the same path
    // for it too.
    const struct {
        FileErrorCause cause;
        const char* message;
    } table[] = {
        {FileErrorCause::none, "エラーはありませんでした。"},
        {FileErrorCause::generic, "/w/a.h へのアクセス中に不明なエラーが発生しました。"},
        {FileErrorCause::fileNotFound, "/w/a.h が見つかりませんでした。"},
        {FileErrorCause::badPath, "/w/a.h に正しくないパスが含まれています。"},
        {FileErrorCause::tooManyOpenFiles, "開いているファイルが多すぎるため、/w/a.h を開けませんでした。"},
        {FileErrorCause::accessDenied, "/w/a.h へのアクセスは拒否されました。"},
        {FileErrorCause::invalidFile, "正しくないファイル ハンドルが /w/a.h に関連付けられていました。"},
        {FileErrorCause::removeCurrentDir, "現在のディレクトリ /w/a.h は削除できませんでした。"},
        {FileErrorCause::directoryFull, "/w/a.h を作成できませんでした。そのディレクトリはいっぱいです。"},
        {FileErrorCause::badSeek, "/w/a.h のシークに失敗しました。"},
        {FileErrorCause::hardIO, "/w/a.h へのアクセス中にハードウェア I/O エラーが報告されました。"},
        {FileErrorCause::sharingViolation, "/w/a.h へのアクセス中に共有違反が発生しました。"},
        {FileErrorCause::lockViolation, "/w/a.h へのアクセス中にロック違反が発生しました。"},
        {FileErrorCause::diskFull, "/w/a.h へのアクセス中にディスクがいっぱいになりました。"},
        {FileErrorCause::endOfFile, "/w/a.h の末尾以降にアクセスしようとしました。"},
        {FileErrorCause::brokenPipe, "/w/a.h へのアクセス中にパイプの読み取り側が閉じられました。"},
        {FileErrorCause::readOnlyFileSystem, "/w/a.h は読み取り専用のファイル システムにあるため、書き込めません。"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(static_cast<int>(row.cause));
        EXPECT_EQ(core::FileErrorMessage({row.cause, "/w/a.h"}), row.message);
    }
}

TEST(FileError, AFileWithoutANameIsUntitled)
{
    // A fixed noun takes the place of the empty path, and the rest of the sentence stays as it is
    // for a named file.
    EXPECT_EQ(core::FileErrorMessage({FileErrorCause::fileNotFound, ""}), "無題のファイル が見つかりませんでした。");
}

TEST(FileError, PathsAreInsertedAsTheyAre)
{
    // A path holding "%1" or bytes of another encoding is not looked into.
    EXPECT_EQ(core::FileErrorMessage({FileErrorCause::fileNotFound, "a%1b\x95\x5C.h"}),
              "a%1b\x95\x5C.h が見つかりませんでした。");
    // Both places of %1 are filled, and the percent sign at the end, with no digit after it, stays
    // as text.
    EXPECT_EQ(core::FormatMessage1("%1 and %1, 100%", "x"), "x and x, 100%");
}

}  // namespace
