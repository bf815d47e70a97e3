#pragma once
// The assembler form, for data too big to compile: an assembler source for
// GNU as and clang's integrated assembler on ELF that takes every source's
// bytes with `.incbin`, defining the C form's arrays and lengths under the
// same names, and a header of their declarations (see DeclarationsHeader).
//
//       .section .rodata,"a"
//       .globl web_a_css
//       .type web_a_css, %object
//   web_a_css:
//       /* bytes "3f1c0a9d2e7b6c45" (XXH3) */
//       .incbin "/abs/path/a.css"
//       .byte 0
//       .size web_a_css, . - web_a_css
//       ...
//   web_a_css_len:
//       .4byte 14
//
// Each array holds the bytes and a NUL after them; the source checks at
// assembly time that the file still has the length the header declares, and
// names the hash of the bytes it was made from, so that it changes whenever
// they do and a build system assembles it again.
// The options' section and alignment apply to the arrays; lengths stay in
// .rodata. A variant the serving form compresses is written beside the
// assembler source, as CompressedFileName names it, and included from there.
// Paths are absolute, so the source assembles from any folder.

#include "core/header/c_form.h"
#include "core/header/etag.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// Where the compressed bytes of an array go: beside the assembler source,
// "<dataFileName>.<hash><extension>" (".gz", ".br"), the hash being
// ContentHash of the array's name, so that a long name makes no file name
// too long for the file system.
std::string CompressedFileName(const HeaderPlan& plan, const std::string& array, std::string_view extension);

// Whether `fileName` is, by its name, one that CompressedFileName gives for
// `dataFileName`: a file such a run writes, never one it reads.
bool IsCompressedFileName(const std::string& dataFileName, const std::string& fileName);

class AsmForm final : public ArrayForm {
public:
    // Writes the sources of `plan`, which outlives the form.
    explicit AsmForm(const HeaderPlan& plan);

    bool BeginHeader(HeaderOutput& out) override;
    bool BeginSource(HeaderOutput& out, std::size_t source, std::uint64_t length) override;
    bool BeginArray(HeaderOutput& out, std::size_t source, SourceName array, SourceName lengthName,
                    std::uint64_t length) override;
    // Kept only for a compressed source; otherwise the assembler reads the file.
    bool Bytes(HeaderOutput& out, const unsigned char* data, std::size_t size, bool endsSource) override;
    bool EndSource(HeaderOutput& out) override;
    bool EndHeader(HeaderOutput& out) override;
    void NextIsCompressed(std::string_view extension) override { compressed_ = extension; }

    std::string Declarations(const std::string& more, const std::string& moreCxx) const override;

private:
    const HeaderPlan& plan_;
    std::string declarations_;  // of the sources written
    const PlannedSource* source_ = nullptr;
    SourceName array_ = SourceName::array;
    SourceName lengthName_ = SourceName::length;
    std::uint64_t length_ = 0;
    std::string compressed_;  // the extension of the array's compressed bytes, or empty
    std::string bytes_;       // of a compressed source
    ETagHasher hasher_;       // of the bytes the array takes
};

}  // namespace core
