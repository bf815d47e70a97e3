/*
 * Answers two separate questions: whether a folder ignores case, and whether two names match once
 * case is ignored. FoldsCase takes the file system's flag when the ioctl succeeds and otherwise
 * probes one entry under a swapped-case name. SameNameWithoutCase works on the text alone and
 * touches no file.
 */
#include "core/files/case_folding.h"

#include "core/ascii.h"
#include "core/files/posix_file.h"
#include "core/settings/utf8.h"

#include <cwctype>
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <locale.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace {

// The name with the case of each ASCII letter changed; empty when it holds
// no letter.
std::string WithOtherCase(const char* name)
{
    std::string other(name);
    bool changed = false;
    for (char& c : other) {
        if (IsAsciiAlpha(c)) {
            c = IsAsciiLower(c) ? ToAsciiUpper(c) : ToAsciiLower(c);
            changed = true;
        }
    }
    return changed ? other : std::string();
}

// The lower case of `c` by Unicode's simple mapping, whatever the process's
// locale: the C.UTF-8 locale's tables, or ASCII where it is missing.
std::int32_t LowerCase(std::int32_t c)
{
    static const locale_t utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    if (utf8 != nullptr)
        return static_cast<std::int32_t>(::towlower_l(static_cast<wint_t>(c), utf8));
    return ToAsciiLower(c);
}

}  // namespace

bool FoldsCase(int folderFd)
{
    // Reopened because an O_PATH descriptor can neither take the ioctl nor list entries.
    const FileDescriptor folder(::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid())
        return false;
    unsigned flags = 0;
    if (::ioctl(folder.get(), FS_IOC_GETFLAGS, &flags) == 0)
        return (flags & FS_CASEFOLD_FL) != 0;
    DIR* entries = ::fdopendir(::dup(folder.get()));
    if (entries == nullptr)
        return false;
    bool folds = false;
    while (const dirent* entry = ::readdir(entries)) {
        const std::string other = WithOtherCase(entry->d_name);
        // "." and ".." hold no letter, so they are passed over here too.
        if (other.empty())
            continue;
        struct stat named {}, asOther {};
        // Finding the other spelling isn't enough: a folder that keeps case may hold both "a" and
        // "A", so device and inode must match. Links aren't followed, or a link "A" to "a" would
        // pass for folding.
        folds = ::fstatat(folder.get(), entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0
            && ::fstatat(folder.get(), other.c_str(), &asOther, AT_SYMLINK_NOFOLLOW) == 0
            && named.st_dev == asOther.st_dev && named.st_ino == asOther.st_ino;
        break;
    }
    ::closedir(entries);
    return folds;
}

bool SameNameWithoutCase(std::string_view a, std::string_view b)
{
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const std::size_t startA = i, startB = j;
        const std::int32_t ca = NextUtf8(a, i), cb = NextUtf8(b, j);
        // A negative value marks bytes that didn't decode; the raw bytes consumed on each side are
        // compared instead.
        if (ca < 0 || cb < 0) {
            if (a.substr(startA, i - startA) != b.substr(startB, j - startB))
                return false;
        } else if (ca != cb && LowerCase(ca) != LowerCase(cb)) {
            return false;
        }
    }
    // Both names must end together: "ab" against "abc" leaves j at 2 of 3.
    return i == a.size() && j == b.size();
}

}  // namespace core
