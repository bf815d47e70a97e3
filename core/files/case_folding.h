#pragma once
// Folders that find a name without regard to case (ext4 and f2fs folders with
// the casefold flag, FAT and exFAT volumes, SMB shares, FUSE mounts of any of
// these): two names that differ only in case are one file there.

#include <string_view>

namespace core {

// Whether the folder open as `folderFd` (O_PATH will do) finds names without
// regard to case. The system's own flag answers where it keeps one (ext4,
// f2fs, btrfs, xfs); elsewhere an entry of the folder whose name holds a
// letter is looked up with its letters' case changed. A folder with no such
// entry, or one that cannot be read, is taken to keep case, as Linux
// folders do.
bool FoldsCase(int folderFd);

// Whether `a` and `b` are the same name once case is set aside: UTF-8 text
// compared by the simple lower-case of each character; bytes that are not
// UTF-8 must be equal.
bool SameNameWithoutCase(std::string_view a, std::string_view b);

}  // namespace core
