#pragma once
// Names of temporary files: short, fixed-length, random, and known to a
// signal handler for as long as they may exist.

namespace core {

// Room for a temporary name and its NUL.
using TemporaryName = char[16];

// What every temporary name starts with; six random letters or digits follow.
inline constexpr char kTemporaryNamePrefix[] = ".orvane-";

// Fills `name` with a hidden name of fixed length (".orvane-" and six random
// letters or digits): a target's name of 255 bytes, or a path near PATH_MAX,
// leaves room for it, since it is used relative to the folder.
void MakeTemporaryName(TemporaryName& name);

// Records that `name` in the folder `dirFd` may exist from now on, so that
// RemovePendingTemporaryFiles removes it; Withdraw ends that. Announce before
// the name is made, withdraw after it is gone or renamed. A few names are
// held at once; beyond that, only a signal could leave one behind.
void AnnounceTemporaryName(int dirFd, const TemporaryName& name);
void WithdrawTemporaryName(int dirFd, const TemporaryName& name);

// Removes every announced name. Safe to call from a signal handler.
void RemovePendingTemporaryFiles();

// Marks the file `fd` as a temporary file of a writer at work, before it
// gets a temporary name: a user extended attribute, "user.orvane.temporary",
// that nothing else sets. It is the proof a sweep asks for, so a user's own
// file that happens to have such a name is never taken. Set while the new
// file is still the writer's alone (mode 0600); a filesystem without user
// attributes (tmpfs before Linux 6.6) keeps no mark, and its leftovers stay.
void MarkTemporaryFile(int fd);

// The mode a named temporary file is created with, before it is marked: a
// mode no one gives a file by hand (written by its owner, read by no one),
// so that a writer killed between making the name and marking the file
// leaves an empty file a sweep still proves its own.
inline constexpr unsigned kUnmarkedTemporaryMode = 0200;

// Takes the mark off once the file has its final name. Errors are ignored:
// a mark on a file of any other name means nothing.
void UnmarkTemporaryFile(int fd);

// A writer holds an exclusive flock(2) on its new file from before it is
// marked until after it has its final name, so only a process killed
// outright in the instant between naming and renaming leaves a temporary
// name behind, and its lock ends with it. This removes, in the folder
// `dirFd`, every file that is provably such a leftover: a regular file with a
// temporary name, owned by the caller, with no other link, marked (or empty
// with kUnmarkedTemporaryMode exactly), and with no flock or fcntl lock on it. Anything else stays: a user's own file of that
// name, another user's, a second link to a user's file, a file a program
// holds locked, a writer's file at work. Errors are ignored: the worst
// outcome is a leftover that a later sweep removes.
void RemoveAbandonedTemporaryFiles(int dirFd);

// Whether `name` has the form MakeTemporaryName gives.
bool IsTemporaryName(const char* name);

}  // namespace core
