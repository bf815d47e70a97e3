/*
 * Turns UTF-16LE text into a multibyte encoding in two stages. Surrogate pairs are first joined
 * into UTF-32LE characters, gathered in a fixed block, and each full block then goes through one
 * iconv descriptor that appends to the result. That descriptor lives for the whole call, so a
 * shift state carries over from block to block; it has to be finished once after the last block.
 */
#include "core/settings/utf16_to_local.h"

#include "core/settings/archive.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <langinfo.h>

namespace core {

namespace {

class Converter {
public:
    explicit Converter(const std::string& codeset) : cd_(iconv_open(codeset.c_str(), "UTF-32LE")) {}
    ~Converter()
    {
        // A failed iconv_open leaves no descriptor to close.
        if (ok())
            iconv_close(cd_);
    }
    // A copy would close the same descriptor a second time.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts whole UTF-32LE characters; one the encoding lacks becomes
    // "?", itself converted so that stateful encodings stay in step.
    void Convert(const char* in, std::size_t size, std::string& out)
    {
        char* src = const_cast<char*>(in);
        while (size > 0) {
            const int err = Step(&src, &size, out);
            // 0 means iconv took the whole input, so `size` is now 0 and the loop ends.
            if (err == 0)
                continue;
            // Only EILSEQ with a whole character left can be replaced; other errors, such as
            // EINVAL for a cut-off character, end the conversion.
            if (err != EILSEQ || size < 4)
                throw ArchiveException(DocumentError{DocumentError::Kind::Other, {}});
            static const char question[4] = {'?', 0, 0, 0};
            char* q = const_cast<char*>(question);
            std::size_t qsize = sizeof question;
            Step(&q, &qsize, out);
            // iconv stops with `src` at the character it refused, so stepping over its 4 bytes
            // resumes at the next one.
            src += 4;
            size -= 4;
        }
    }

    // Ends the output in the encoding's initial state.
    void Finish(std::string& out) { Step(nullptr, nullptr, out); }

private:
    // One iconv call, growing `out` as long as output room is short. Returns
    // the errno that stopped it, or 0.
    int Step(char** src, std::size_t* size, std::string& out)
    {
        for (;;) {
            char chunk[4096];
            char* dst = chunk;
            std::size_t room = sizeof chunk;
            const std::size_t r = iconv(cd_, src, size, &dst, &room);
            // errno is read before append, whose allocation could change it.
            const int err = r == static_cast<std::size_t>(-1) ? errno : 0;
            out.append(chunk, static_cast<std::size_t>(dst - chunk));
            // On E2BIG iconv has already moved `src` and `size` past what it converted, so the
            // next round goes on from there with an empty chunk.
            if (err != E2BIG)
                return err;
        }
    }

    iconv_t cd_;
};

void PutUtf32(std::uint32_t cp, char* out)
{
    out[0] = static_cast<char>(cp & 0xFF);
    out[1] = static_cast<char>((cp >> 8) & 0xFF);
    out[2] = static_cast<char>((cp >> 16) & 0xFF);
    out[3] = static_cast<char>((cp >> 24) & 0xFF);
}

}  // namespace

std::string LocalCodeset()
{
    const char* codeset = nl_langinfo(CODESET);
    // "ANSI_X3.4-1968" is glibc's name for ASCII.
    if (codeset == nullptr || *codeset == '\0' || std::strcmp(codeset, "ANSI_X3.4-1968") == 0)
        return "UTF-8";
    return codeset;
}

std::string Utf16LeToLocal(const char* data, std::size_t units)
{
    return Utf16LeToCodeset(data, units, LocalCodeset());
}

std::string Utf16LeToCodeset(const char* data, std::size_t units, const std::string& codeset)
{
    Converter converter(codeset);
    if (!converter.ok())
        throw ArchiveException(DocumentError{DocumentError::Kind::Other, {}});

    auto unit = [data](std::size_t i) {
        return static_cast<std::uint16_t>(static_cast<unsigned char>(data[2 * i])
                                          | (static_cast<unsigned char>(data[2 * i + 1]) << 8));
    };

    std::string out;
    out.reserve(units);
    // Holds 1024 characters of 4 bytes. `filled` grows by 4, so it meets the block's size exactly
    // and no character is split between two Convert calls.
    char block[4 * 1024];
    std::size_t filled = 0;
    for (std::size_t i = 0; i < units; ++i) {
        std::uint32_t cp = unit(i);
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units && unit(i + 1) >= 0xDC00 && unit(i + 1) <= 0xDFFF) {
            // Each half carries 10 bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (unit(i + 1) - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = '?';
        }
        PutUtf32(cp, block + filled);
        filled += 4;
        if (filled == sizeof block) {
            converter.Convert(block, filled, out);
            filled = 0;
        }
    }
    // The rest, less than a block; with `filled` at 0 this converts nothing.
    converter.Convert(block, filled, out);
    converter.Finish(out);
    return out;
}

}  // namespace core
