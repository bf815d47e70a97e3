#pragma once
// Whether two file names lead to one file, so that writing one would destroy
// the other.

#include <string>

namespace core {

// True when `a` and `b` name the same file: the same folder (by device and
// inode, after following links as a write would) and the same name in it,
// whether or not that file exists yet; or two existing names of one file
// (hard links, links). A name through folders that do not exist yet is read
// as it will be once a run has made them: from the deepest folder that
// exists, with each missing folder and a ".." after it cancelling; where that
// folder folds case (FoldsCase), names that differ only in case are one. A
// name whose links cannot be followed is the same only as the same string.
bool NameTheSameFile(const std::string& a, const std::string& b);

}  // namespace core
