#include "core/header/literal_lines.h"
#include "core/header/literal_lines_formatters.h"
#include "core/header/vector_targets.h"

#include <cstdint>
#include <immintrin.h>

namespace core {

namespace {

// Every byte is spelled in a four-byte slot: the byte itself or a backslash,
// then the byte after a backslash or the first octal digit, then the other
// two octal digits. vpcompressb keeps what each byte's spelling uses: the
// first slot byte always, the second for an escaped quote, backslash or '?'
// and for an octal escape of three digits, the third and fourth for octal
// escapes of three and of two or three digits.
constexpr std::uint64_t kKeepFirst = 0x1111111111111111;
constexpr std::uint64_t kKeepSecond = 0x2222222222222222;
constexpr std::uint64_t kKeepThird = 0x4444444444444444;
constexpr std::uint64_t kKeepFourth = 0x8888888888888888;

ORVANE_AVX512_INLINE char* PutSixteen(char* p, __m512i slots, std::uint64_t second, std::uint64_t third,
                                      std::uint64_t fourth)
{
    const std::uint64_t keep
        = kKeepFirst | _pdep_u64(second, kKeepSecond) | _pdep_u64(third, kKeepThird) | _pdep_u64(fourth, kKeepFourth);
    // Compressed in a register and stored whole: compressing straight to
    // memory is microcoded, and many times slower, on AMD's Zen 4.
    _mm512_storeu_si512(p, _mm512_maskz_compress_epi8(keep, slots));
    return p + _mm_popcnt_u64(keep);
}

ORVANE_AVX512_INLINE __m512i Set(char c)
{
    return _mm512_set1_epi8(c);
}

// One full line of 64 bytes with its LF and quotes.
ORVANE_AVX512_INLINE char* PutLine(char* p, const unsigned char* data)
{
    const __m512i v = _mm512_loadu_si512(data);
    const std::uint64_t printable = _mm512_cmplt_epu8_mask(_mm512_sub_epi8(v, Set(0x20)), Set(0x7F - 0x20));
    const std::uint64_t escaped = _mm512_cmpeq_epi8_mask(v, Set('"')) | _mm512_cmpeq_epi8_mask(v, Set('\\'))
        | _mm512_cmpeq_epi8_mask(v, Set('?'));
    const std::uint64_t octal = ~printable;
    const std::uint64_t digit = _mm512_cmplt_epu8_mask(_mm512_sub_epi8(v, Set('0')), Set(8));
    // The line's last byte has nothing after it: the shift brings in a 0.
    const std::uint64_t digitFollows = digit >> 1;
    const std::uint64_t second = escaped | (octal & (digitFollows | _mm512_cmpge_epu8_mask(v, Set(64))));
    const std::uint64_t third = octal & (digitFollows | _mm512_cmpge_epu8_mask(v, Set(8)));
    const std::uint64_t fourth = octal;

    // The 16-bit shifts move bits across byte borders; the masks drop them.
    const __m512i first = _mm512_mask_blend_epi8(printable & ~escaped, Set('\\'), v);
    const __m512i top = _mm512_add_epi8(_mm512_and_si512(_mm512_srli_epi16(v, 6), Set(3)), Set('0'));
    const __m512i slot1 = _mm512_mask_blend_epi8(escaped, top, v);
    const __m512i slot2 = _mm512_add_epi8(_mm512_and_si512(_mm512_srli_epi16(v, 3), Set(7)), Set('0'));
    const __m512i slot3 = _mm512_add_epi8(_mm512_and_si512(v, Set(7)), Set('0'));

    // Interleaving within each 128-bit lane L gives sK holding the slots of
    // bytes 16L + 4K .. 16L + 4K + 3; regrouping the lanes gives zL holding
    // those of bytes 16L .. 16L + 15.
    const __m512i lo01 = _mm512_unpacklo_epi8(first, slot1), hi01 = _mm512_unpackhi_epi8(first, slot1);
    const __m512i lo23 = _mm512_unpacklo_epi8(slot2, slot3), hi23 = _mm512_unpackhi_epi8(slot2, slot3);
    const __m512i s0 = _mm512_unpacklo_epi16(lo01, lo23), s1 = _mm512_unpackhi_epi16(lo01, lo23);
    const __m512i s2 = _mm512_unpacklo_epi16(hi01, hi23), s3 = _mm512_unpackhi_epi16(hi01, hi23);
    const __m512i low = _mm512_setr_epi64(0, 1, 2, 3, 8, 9, 10, 11),
                  high = _mm512_setr_epi64(4, 5, 6, 7, 12, 13, 14, 15);
    const __m512i even = _mm512_setr_epi64(0, 1, 4, 5, 8, 9, 12, 13),
                  odd = _mm512_setr_epi64(2, 3, 6, 7, 10, 11, 14, 15);
    const __m512i t0 = _mm512_permutex2var_epi64(s0, low, s1), t1 = _mm512_permutex2var_epi64(s2, low, s3);
    const __m512i t2 = _mm512_permutex2var_epi64(s0, high, s1), t3 = _mm512_permutex2var_epi64(s2, high, s3);
    const __m512i z[4] = {_mm512_permutex2var_epi64(t0, even, t1), _mm512_permutex2var_epi64(t0, odd, t1),
                          _mm512_permutex2var_epi64(t2, even, t3), _mm512_permutex2var_epi64(t2, odd, t3)};

    *p++ = '\n';
    *p++ = '"';
    for (int l = 0; l < 4; ++l) {
        const int at = 16 * l;
        p = PutSixteen(p, z[l], second >> at & 0xFFFF, third >> at & 0xFFFF, fourth >> at & 0xFFFF);
    }
    *p++ = '"';
    return p;
}

}  // namespace

ORVANE_AVX512 char* FormatLiteralLinesAvx512(const unsigned char* data, std::size_t size, char* p)
{
    const unsigned char* const linesEnd = data + size / kLiteralBytesPerLine * kLiteralBytesPerLine;
    for (; data != linesEnd; data += kLiteralBytesPerLine)
        p = PutLine(p, data);
    return FormatLiteralLinesScalar(data, size % kLiteralBytesPerLine, p);
}

}  // namespace core
