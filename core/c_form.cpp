#include "core/c_form.h"

#include "core/identifiers.h"
#include "core/version.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace core {

namespace {

// Source bytes per line of a string literal: a divisor of the chunk size, so
// lines never straddle two chunks.
constexpr std::size_t kBytesPerLine = 64;
static_assert(HeaderForm::kChunkSize % kBytesPerLine == 0);
constexpr std::size_t kValuesPerRow = 32;
static_assert(HeaderForm::kChunkSize % kValuesPerRow == 0);

// The text of one byte in up to four bytes, its length in the fifth. An entry
// is always copied whole (eight bytes) and what lies past the text is
// overwritten by what follows, so a line needs a few bytes of slack.
struct alignas(8) Spelling {
    char bytes[8];
    std::size_t length() const { return static_cast<unsigned char>(bytes[4]); }
};

constexpr Spelling Octal(int v, bool allDigits)
{
    Spelling s{};
    char* p = s.bytes;
    *p++ = '\\';
    if (allDigits || v >= 64)
        *p++ = static_cast<char>('0' + v / 64);
    if (allDigits || v >= 8)
        *p++ = static_cast<char>('0' + v / 8 % 8);
    *p++ = static_cast<char>('0' + v % 8);
    s.bytes[4] = static_cast<char>(p - s.bytes);
    return s;
}

// Entries 0-255 spell a byte inside a string literal when no octal digit
// follows it, entries 256-511 when one does: an octal escape then takes all
// three digits, so that it cannot swallow the digit. '?' is escaped because
// "??" starts a trigraph in C99.
constexpr std::array<Spelling, 512> MakeLiteralSpellings()
{
    std::array<Spelling, 512> table{};
    for (int follow = 0; follow < 2; ++follow) {
        for (int v = 0; v < 256; ++v) {
            Spelling& s = table[static_cast<std::size_t>(follow * 256 + v)];
            if (v == '"' || v == '\\' || v == '?') {
                s.bytes[0] = '\\';
                s.bytes[1] = static_cast<char>(v);
                s.bytes[4] = 2;
            } else if (v >= 0x20 && v < 0x7F) {
                s.bytes[0] = static_cast<char>(v);
                s.bytes[4] = 1;
            } else {
                s = Octal(v, follow == 1);
            }
        }
    }
    return table;
}

constexpr std::array<Spelling, 512> kLiteralSpellings = MakeLiteralSpellings();

// "0," .. "255,".
constexpr std::array<Spelling, 256> MakeValueSpellings()
{
    std::array<Spelling, 256> table{};
    for (int v = 0; v < 256; ++v) {
        char* p = table[static_cast<std::size_t>(v)].bytes;
        if (v >= 100)
            *p++ = static_cast<char>('0' + v / 100);
        if (v >= 10)
            *p++ = static_cast<char>('0' + v / 10 % 10);
        *p++ = static_cast<char>('0' + v % 10);
        *p++ = ',';
        table[static_cast<std::size_t>(v)].bytes[4] = static_cast<char>(p - table[static_cast<std::size_t>(v)].bytes);
    }
    return table;
}

constexpr std::array<Spelling, 256> kValueSpellings = MakeValueSpellings();

// LF, the quotes, four bytes per source byte and the slack of the last copy.
constexpr std::size_t kMaxLineBytes = 3 + kBytesPerLine * 4 + 4;
constexpr std::size_t kMaxRowBytes = kValuesPerRow * 4 + 4 + 1;

std::size_t FollowedByOctalDigit(unsigned char next)
{
    return static_cast<unsigned char>(next - '0') < 8 ? 256 : 0;
}

const Spelling& LiteralSpelling(const unsigned char* at)
{
    return kLiteralSpellings[FollowedByOctalDigit(at[1]) + at[0]];
}

// Each line is a literal of its own: the escape rule looks no further than
// the line's end, so a line's last byte takes its short spelling.
bool WriteLiteralLines(HeaderOutput& out, const unsigned char* data, std::size_t size)
{
    const unsigned char* const end = data + size;
    while (data != end) {
        const unsigned char* const last = data + std::min<std::size_t>(static_cast<std::size_t>(end - data), kBytesPerLine) - 1;
        char* p = out.Reserve(kMaxLineBytes);
        if (p == nullptr)
            return false;
        *p++ = '\n';
        *p++ = '"';
        // Four bytes at a time: their offsets depend on each other only
        // within the group, which keeps the processor's pipelines full.
        for (; last - data > 4; data += 4) {
            const Spelling& a = LiteralSpelling(data);
            const Spelling& b = LiteralSpelling(data + 1);
            const Spelling& c = LiteralSpelling(data + 2);
            const Spelling& d = LiteralSpelling(data + 3);
            const std::size_t atB = a.length(), atC = atB + b.length(), atD = atC + c.length();
            std::memcpy(p, a.bytes, 8);
            std::memcpy(p + atB, b.bytes, 8);
            std::memcpy(p + atC, c.bytes, 8);
            std::memcpy(p + atD, d.bytes, 8);
            p += atD + d.length();
        }
        for (; data != last; ++data) {
            const Spelling& s = LiteralSpelling(data);
            std::memcpy(p, s.bytes, 8);
            p += s.length();
        }
        const Spelling& s = kLiteralSpellings[*data++];
        std::memcpy(p, s.bytes, 8);
        p += s.length();
        *p++ = '"';
        out.Commit(p);
    }
    return true;
}

bool WriteValueRows(HeaderOutput& out, const unsigned char* data, std::size_t size)
{
    const unsigned char* const end = data + size;
    while (data != end) {
        const unsigned char* const rowEnd = data + std::min<std::size_t>(static_cast<std::size_t>(end - data), kValuesPerRow);
        char* p = out.Reserve(kMaxRowBytes);
        if (p == nullptr)
            return false;
        for (; data != rowEnd; ++data) {
            const Spelling& s = kValueSpellings[*data];
            std::memcpy(p, s.bytes, 8);
            p += s.length();
        }
        *p++ = '\n';
        out.Commit(p);
    }
    return true;
}

}  // namespace

CForm::CForm(std::string outputStored, Body body)
    : outputStored_(std::move(outputStored)), guard_(IncludeGuard(outputStored_)), body_(body)
{
}

std::string CForm::Identifier(const std::string& sourceStored) const
{
    return ToCIdentifier(ExactIdentifier(outputStored_, sourceStored));
}

bool CForm::BeginHeader(HeaderOutput& out)
{
    std::string text = "/* Generated by orvane-convert ";
    text += kProductVersion;
    text += ". */\n#ifndef " + guard_ + "\n#define " + guard_ + "\n";
    return out.Append(text);
}

bool CForm::BeginSource(HeaderOutput& out, const std::string& stored, std::uint64_t length)
{
    identifier_ = Identifier(stored);
    length_ = length;
    std::string text = "\nstatic const unsigned char " + identifier_ + "[" + std::to_string(length) + " + 1] =";
    if (body_ == Body::braces)
        text += " {\n";
    return out.Append(text);
}

bool CForm::Bytes(HeaderOutput& out, const unsigned char* data, std::size_t size, bool)
{
    return body_ == Body::braces ? WriteValueRows(out, data, size) : WriteLiteralLines(out, data, size);
}

bool CForm::EndSource(HeaderOutput& out)
{
    std::string text;
    if (body_ == Body::braces)
        text = "0\n}";
    else if (length_ == 0)
        text = "\n\"\"";
    text += ";\nstatic const unsigned int " + identifier_ + "_len = " + std::to_string(length_) + ";\n";
    return out.Append(text);
}

bool CForm::EndHeader(HeaderOutput& out)
{
    return out.Append("\n#endif /* " + guard_ + " */\n");
}

}  // namespace core
