#include "core/header/asm_form.h"

#include "core/files/file_system.h"
#include "core/files/replacing_file.h"
#include "core/header/etag.h"
#include "core/header/index_table.h"
#include "core/header/variant_cache.h"

namespace core {

namespace {

// The directives that open a symbol of `name` in `section`.
std::string Symbol(const std::string& section, unsigned align, const std::string& name)
{
    std::string text = "\n\t.section " + section + ",\"a\"\n";
    if (align > 1)
        text += "\t.balign " + std::to_string(align) + "\n";
    return text + "\t.globl " + name + "\n\t.type " + name + ", %object\n" + name + ":\n";
}

}  // namespace

std::string CompressedFileName(const HeaderPlan& plan, const std::string& array, std::string_view extension)
{
    return plan.dataFileName + "." + ContentHash(array) + std::string(extension);
}

bool IsCompressedFileName(const std::string& dataFileName, const std::string& fileName)
{
    const std::string prefix = dataFileName + ".";
    return fileName.size() > prefix.size() + 3 && fileName.starts_with(prefix)
        && (fileName.ends_with(".gz") || fileName.ends_with(".br"));
}

AsmForm::AsmForm(const HeaderPlan& plan) : plan_(plan) {}

std::string AsmForm::Declarations(const std::string& more, const std::string& moreCxx) const
{
    return DeclarationsHeader(plan_, declarations_, more, moreCxx);
}

bool AsmForm::BeginHeader(HeaderOutput& out)
{
    declarations_.clear();
    return out.Append(Banner());
}

bool AsmForm::BeginSource(HeaderOutput& out, std::size_t source, std::uint64_t length)
{
    return BeginArray(out, source, SourceName::array, SourceName::length, length);
}

bool AsmForm::BeginArray(HeaderOutput&, std::size_t source, SourceName array, SourceName lengthName,
                         std::uint64_t length)
{
    source_ = &plan_.sources[source];
    array_ = array;
    lengthName_ = lengthName;
    length_ = length;
    bytes_.clear();
    hasher_.Reset();
    declarations_ += ExternDeclarations(plan_, *source_, array, lengthName, length);
    return true;
}

bool AsmForm::Bytes(HeaderOutput&, const unsigned char* data, std::size_t size, bool)
{
    hasher_.Update(data, size);
    if (!compressed_.empty())
        bytes_.append(reinterpret_cast<const char*>(data), size);
    return true;
}

bool AsmForm::EndSource(HeaderOutput& out)
{
    const std::string& array = source_->Name(array_);
    const std::string& length = source_->Name(lengthName_);
    std::string file = source_->fileName;
    if (!compressed_.empty()) {
        file = CompressedFileName(plan_, array, compressed_);
        compressed_.clear();
        if (auto err = WriteWholeFile(file, bytes_, ReplacingFile::Commit::KeepIfUnchanged))
            return out.Fail(*err);
    }
    file = FullFileName(file);
    const std::string section = plan_.options.section.empty() ? ".rodata" : plan_.options.section;
    const std::string n = std::to_string(length_);
    const bool wide = length_ > 0xFFFFFFFFu;
    // A file that changed since the header was written would no longer match
    // its declared length: the assembly fails instead. One that changed at
    // the same length changes the hash of its bytes in a comment, so that the
    // next conversion changes the source and a build assembles it again.
    const std::string text = Symbol(section, plan_.options.align, array) + "\t/* bytes " + hasher_.Tag()
        + " (XXH3) */\n\t.incbin " + StringLiteral(file)
        + "\n\t.byte 0\n\t.size " + array + ", . - " + array + "\n\t.if . - " + array + " != " + n + " + 1\n\t.error "
        + StringLiteral(file + " is no longer " + n + " bytes long; convert again") + "\n\t.endif\n"
        + Symbol(".rodata", wide ? 8 : 4, length) + (wide ? "\t.8byte " : "\t.4byte ") + n + "\n\t.size " + length
        + ", " + (wide ? "8" : "4") + "\n";
    return out.Append(text);
}

bool AsmForm::EndHeader(HeaderOutput& out)
{
    // No executable stack for the program that links it.
    return out.Append("\n\t.section .note.GNU-stack,\"\",%progbits\n");
}

}  // namespace core
