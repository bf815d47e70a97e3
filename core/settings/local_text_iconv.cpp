#include "core/settings/local_text.h"

#include "core/settings/archive.h"
#include "core/settings/utf8.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <langinfo.h>

namespace core {

namespace {

[[noreturn]] void ThrowUnavailable()
{
    throw ArchiveException(DocumentError{DocumentError::Kind::Other, {}});
}

class Converter {
public:
    Converter(const std::string& to, const std::string& from) : cd_(iconv_open(to.c_str(), from.c_str())) {}
    ~Converter()
    {
        if (ok())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts all of `in`. Where a sequence cannot be converted (EILSEQ, or
    // EINVAL for one cut off at the end), `skip(src, size, out)` appends what
    // stands for it and steps past it.
    template <class Skip> void Convert(const char* in, std::size_t size, std::string& out, Skip skip)
    {
        char* src = const_cast<char*>(in);
        while (size > 0) {
            const int err = Step(&src, &size, out);
            if (err == 0)
                continue;
            if (err != EILSEQ && err != EINVAL)
                ThrowUnavailable();
            skip(src, size, out);
        }
    }

    // Ends the output in the encoding's initial state.
    void Finish(std::string& out) { Step(nullptr, nullptr, out); }

    // One iconv call, growing `out` as long as output room is short. Returns
    // the errno that stopped it, or 0.
    int Step(char** src, std::size_t* size, std::string& out)
    {
        for (;;) {
            char chunk[4096];
            char* dst = chunk;
            std::size_t room = sizeof chunk;
            const std::size_t r = iconv(cd_, src, size, &dst, &room);
            const int err = r == static_cast<std::size_t>(-1) ? errno : 0;
            out.append(chunk, static_cast<std::size_t>(dst - chunk));
            if (err != E2BIG)
                return err;
        }
    }

private:
    iconv_t cd_;
};

void PutUtf32(std::uint32_t cp, char* out)
{
    out[0] = static_cast<char>(cp & 0xFF);
    out[1] = static_cast<char>((cp >> 8) & 0xFF);
    out[2] = static_cast<char>((cp >> 16) & 0xFF);
    out[3] = static_cast<char>((cp >> 24) & 0xFF);
}

// Whole UTF-32LE characters from the reader: one the encoding lacks becomes
// "?", itself converted so that stateful encodings stay in step.
void ConvertUtf32(Converter& converter, const char* in, std::size_t size, std::string& out)
{
    converter.Convert(in, size, out, [&converter](char*& src, std::size_t& left, std::string& text) {
        if (left < 4)
            ThrowUnavailable();
        static const char question[4] = {'?', 0, 0, 0};
        char* q = const_cast<char*>(question);
        std::size_t qsize = sizeof question;
        converter.Step(&q, &qsize, text);
        src += 4;
        left -= 4;
    });
}

// Microsoft's code page 932, with its NEC and IBM extensions (glibc also
// calls it WINDOWS-31J), not the older Shift_JIS that lacks them.
constexpr const char kCp932[] = "CP932";

}  // namespace

std::string LocalCodeset()
{
    const char* codeset = nl_langinfo(CODESET);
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
    Converter converter(codeset, "UTF-32LE");
    if (!converter.ok())
        ThrowUnavailable();

    std::string out;
    out.reserve(units);
    char block[4 * 1024];
    std::size_t filled = 0;
    for (std::size_t i = 0; i < units;) {
        const Utf16Char c = NextUtf16Le(data, units, i);
        if (c.isByte) {
            ConvertUtf32(converter, block, filled, out);
            filled = 0;
            converter.Finish(out);
            out += static_cast<char>(c.value);
            continue;
        }
        PutUtf32(c.value, block + filled);
        filled += 4;
        if (filled == sizeof block) {
            ConvertUtf32(converter, block, filled, out);
            filled = 0;
        }
    }
    ConvertUtf32(converter, block, filled, out);
    converter.Finish(out);
    return out;
}

std::string Cp932ToLocal(std::string_view bytes)
{
    Converter converter(LocalCodeset(), kCp932);
    if (!converter.ok())
        ThrowUnavailable();
    std::string out;
    out.reserve(bytes.size() * 3 / 2);
    converter.Convert(bytes.data(), bytes.size(), out, [](char*& src, std::size_t& left, std::string& text) {
        text += *src++;
        --left;
    });
    converter.Finish(out);
    return out;
}

bool IsCp932Text(std::string_view bytes)
{
    Converter converter("UTF-8", kCp932);
    if (!converter.ok())
        ThrowUnavailable();
    char* src = const_cast<char*>(bytes.data());
    std::size_t size = bytes.size();
    std::string out;
    return converter.Step(&src, &size, out) == 0;
}

std::string LocalToUtf16Le(std::string_view text)
{
    Converter converter("UTF-16LE", LocalCodeset());
    if (!converter.ok())
        ThrowUnavailable();
    std::string out;
    out.reserve(text.size() * 2);
    converter.Convert(text.data(), text.size(), out, [](char*& src, std::size_t& left, std::string& units) {
        units += *src++;
        units += '\xDC';
        --left;
    });
    return out;
}

bool HasCp932Form(std::string_view text)
{
    Converter converter(kCp932, LocalCodeset());
    if (!converter.ok())
        return false;
    char* src = const_cast<char*>(text.data());
    std::size_t size = text.size();
    std::string cp932;
    if (converter.Step(&src, &size, cp932) != 0)
        return false;
    converter.Finish(cp932);
    // iconv gives some characters the form of a near one ("¥" that of '\'):
    // only a name that comes back is the same name on Windows.
    return Cp932ToLocal(cp932) == text;
}

std::string ToAnsiCodePage(std::string_view text)
{
    return std::string(text);
}

}  // namespace core
