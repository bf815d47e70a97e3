#pragma once
// The header writer: reads every source in chunks and hands them to a form,
// which spells them. The exact form is the window's: one `const char` array
// per listed source, its bytes in decimal, 32 values a row, CR LF line ends.

#include "core/files/file_error.h"
#include "core/files/replacing_file.h"
#include "core/header/header_form.h"
#include "core/header/header_plan.h"
#include "core/header/serving_form.h"
#include "core/settings/conversion_list.h"

#include <memory>
#include <optional>
#include <string>

namespace core {

// The form `plan.options` asks for, spelling the plan's names. `plan`
// outlives the form.
std::unique_ptr<HeaderForm> MakeForm(const HeaderPlan& plan);

// The C form of `plan` as a serving form, also when its options store no
// variant and no table: for what its Entries() tell.
std::unique_ptr<ServingForm> MakeServingForm(const HeaderPlan& plan);

// Writes `plan.outputFileName` in `form` with a block for each of the plan's
// sources in order, any number of them, whatever problems the plan holds (the
// caller decides which it writes with). Reading, buffering, replacing and
// every failure are as for the list's WriteHeader below, without its count
// check. With FormOptions::Storage::source or assembly `form` writes
// plan.dataFileName (a C or an assembler source), then the header gets
// form.Declarations().
std::optional<FileError> WriteHeader(const HeaderPlan& plan, HeaderForm& form,
                                     ReplacingFile::Commit commit = ReplacingFile::Commit::Always);

// Writes the header named by list.m_strOutputFile in the exact form, with a
// block for each of the slots 0 .. m_nFileCount-1 in order, from the plan of
// ListRequest(list, baseDir). `baseDir` ends with '/' or is empty.
//
// Sources of any size are streamed through a fixed buffer of HeaderForm::kChunkSize (65536) bytes, so
// memory stays constant; a declaration states the source's full length, taken
// before its bytes are read. The header goes to a temporary file that
// replaces the target only when the whole run worked (with KeepIfUnchanged an
// existing header holding the same bytes is left untouched, and needs no free
// space). A header in a folder that takes no new file, but that the caller may
// write, is written in place after reserving an upper bound of its size; a
// failure past that point leaves what was written (it is derived data).
//
// The header's missing folders are made first, as orvane-convert makes them
// (mode 0777 less the umask); one that cannot be made ends the run.
//
// Gives nothing on success, else the file error that ended the run:
// - a folder of the header cannot be made: its cause and the folder's name;
// - the header cannot be opened (a folder such as the one an empty output
//   path names, a read-only file): its cause and the header's name;
// - a source cannot be opened or read (a name holding a NUL byte: badPath):
//   its cause and the source's name; a
//   source that ends before its stated length: endOfFile;
// - a source that is the header itself (the same name, or the same file by a
//   link): sharingViolation and the source's name;
// - a write or the final rename fails: its cause (diskFull...) and the header's name;
// - a count outside 0..10: generic and the header's name, nothing read.
// After any failure an existing header is as it was, byte for byte (unless it
// was written in place), and no temporary file is left. An output that is not
// a regular file (a pipe, /dev/null, /dev/stdout) is written as a stream.
std::optional<FileError> WriteHeader(const ConversionList& list, const std::string& baseDir,
                                     ReplacingFile::Commit commit = ReplacingFile::Commit::Always);

}  // namespace core
