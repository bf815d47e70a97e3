#pragma once
// Names of temporary files: short, fixed-length, random, and known to a
// signal handler for as long as they may exist.

namespace core {

// Room for a temporary name and its NUL.
using TemporaryName = char[16];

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

// A writer holds an exclusive flock(2) on its temporary file from before the
// file has a name until after it is renamed. Only a process killed outright
// in the instant between naming and renaming leaves one behind, and its lock
// ends with it; this removes every such name in the folder `dirFd`: a regular
// file with a temporary name whose lock can be taken. Files of writers still
// at work, and names of any other form, are left alone. Errors are ignored:
// the worst outcome is a leftover that a later sweep removes.
void RemoveAbandonedTemporaryFiles(int dirFd);

// Whether `name` has the form MakeTemporaryName gives.
bool IsTemporaryName(const char* name);

}  // namespace core
