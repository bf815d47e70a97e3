/*
 * Turns an errno value into a cause, and a cause with its path into the Japanese text for the
 * user. FileErrorFromErrno builds the FileError; FileErrorMessage later looks up its template and
 * has FormatMessage1 put the path in. Nothing is kept between calls, and the templates are string
 * literals, so their pointers stay valid.
 */
#include "core/files/file_error.h"

#include "core/settings/messages.h"

#include <cerrno>

namespace core {

// Several errno values share a cause, so the original number can't be recovered from the result.
// removeCurrentDir, directoryFull and endOfFile are never returned here; code that wants them has
// to set them itself.
FileErrorCause CauseFromErrno(int err)
{
    switch (err) {
    case 0:
        return FileErrorCause::none;
    case ENOENT:
        return FileErrorCause::fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL:
        return FileErrorCause::badPath;
    case EMFILE:
    case ENFILE:
        return FileErrorCause::tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
        return FileErrorCause::accessDenied;
    case EROFS:
        return FileErrorCause::readOnlyFileSystem;
    case ENODEV:
        return FileErrorCause::deviceName;
    case EBADF:
        return FileErrorCause::invalidFile;
    case ESPIPE:
        return FileErrorCause::badSeek;
    case EIO:
        return FileErrorCause::hardIO;
    case EBUSY:
    case ETXTBSY:
        return FileErrorCause::sharingViolation;
    case ENOLCK:
    case EDEADLK:
        return FileErrorCause::lockViolation;
    case EPIPE:
        return FileErrorCause::brokenPipe;
    case ENOSPC:
#ifdef EDQUOT  // not on Windows
    case EDQUOT:
#endif
    // A file over its size limit gets the same message as a full disk.
    case EFBIG:
        return FileErrorCause::diskFull;
    default:
        return FileErrorCause::generic;
    }
}

FileError FileErrorFromErrno(int err, std::string path)
{
    // An `err` of 0 still yields a FileError, with cause none.
    return FileError{CauseFromErrno(err), std::move(path)};
}

const char* FileErrorTemplate(FileErrorCause cause)
{
    // Without a default label, a compiler's switch warning can point out a cause added without a
    // text.
    switch (cause) {
    case FileErrorCause::none: return "エラーはありませんでした。";
    case FileErrorCause::generic: return "%1 へのアクセス中に不明なエラーが発生しました。";
    case FileErrorCause::fileNotFound: return "%1 が見つかりませんでした。";
    case FileErrorCause::badPath: return "%1 に正しくないパスが含まれています。";
    case FileErrorCause::tooManyOpenFiles: return "開いているファイルが多すぎるため、%1 を開けませんでした。";
    case FileErrorCause::accessDenied: return "%1 へのアクセスは拒否されました。";
    case FileErrorCause::invalidFile: return "正しくないファイル ハンドルが %1 に関連付けられていました。";
    case FileErrorCause::removeCurrentDir: return "現在のディレクトリ %1 は削除できませんでした。";
    case FileErrorCause::directoryFull: return "%1 を作成できませんでした。そのディレクトリはいっぱいです。";
    case FileErrorCause::badSeek: return "%1 のシークに失敗しました。";
    case FileErrorCause::hardIO: return "%1 へのアクセス中にハードウェア I/O エラーが報告されました。";
    case FileErrorCause::sharingViolation: return "%1 へのアクセス中に共有違反が発生しました。";
    case FileErrorCause::lockViolation: return "%1 へのアクセス中にロック違反が発生しました。";
    case FileErrorCause::diskFull: return "%1 へのアクセス中にディスクがいっぱいになりました。";
    case FileErrorCause::endOfFile: return "%1 の末尾以降にアクセスしようとしました。";
    case FileErrorCause::brokenPipe: return "%1 へのアクセス中にパイプの読み取り側が閉じられました。";
    case FileErrorCause::readOnlyFileSystem: return "%1 は読み取り専用のファイル システムにあるため、書き込めません。";
    case FileErrorCause::deviceName: return "%1 はデバイスの名前です。ファイルとしては使えません。";
    }
    // Reached only for a number outside the enumerators; the nested call returns from the generic
    // case, so it goes one level deep.
    return FileErrorTemplate(FileErrorCause::generic);
}

std::string FormatMessage1(std::string_view text, std::string_view arg)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // The length test keeps a final '%' from reading past the end; it is copied as it stands.
        // Only `text` is scanned, never the inserted `arg`, so a path such as "a%1b" comes through
        // intact. "%10" becomes `arg` followed by "0".
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '1') {
            out.append(arg);
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::string FileErrorMessage(const FileError& error)
{
    // The view borrows error.path, which outlives the call. The template for cause none has no %1,
    // so its message leaves the path out.
    return FormatMessage1(FileErrorTemplate(error.cause),
                          error.path.empty() ? std::string_view(messages::kUntitledFile) : std::string_view(error.path));
}

}  // namespace core
