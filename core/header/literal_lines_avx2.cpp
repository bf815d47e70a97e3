#include "core/header/literal_lines.h"
#include "core/header/literal_lines_formatters.h"
#include "core/header/vector_targets.h"

#include <array>
#include <bit>
#include <cstdint>
#include <immintrin.h>

namespace core {

namespace {

// Every byte is spelled in a four-byte slot, as in the AVX-512 version: the
// byte itself or a backslash, then the byte after a backslash or the first
// octal digit, then the other two octal digits. Which of the last three slot
// bytes the spelling uses is the byte's 3-bit code; the codes of four slots
// make a 12-bit key, and one pshufb per key packs the four slots. Text uses
// few of the keys (five codes occur), so the table's used lines stay cached.
constexpr std::array<std::array<unsigned char, 16>, 4096> MakeShuffles()
{
    std::array<std::array<unsigned char, 16>, 4096> table{};
    for (unsigned key = 0; key < 4096; ++key) {
        std::size_t at = 0;
        for (unsigned slot = 0; slot < 4; ++slot) {
            const unsigned code = key >> (3 * slot) & 7;
            table[key][at++] = static_cast<unsigned char>(4 * slot);
            for (unsigned b = 0; b < 3; ++b)
                if (code >> b & 1)
                    table[key][at++] = static_cast<unsigned char>(4 * slot + 1 + b);
        }
        // The bytes past the packed text are stored too and overwritten by what follows.
        for (; at < 16; ++at)
            table[key][at] = 0x80;
    }
    return table;
}

alignas(64) constexpr std::array<std::array<unsigned char, 16>, 4096> kShuffles = MakeShuffles();

ORVANE_AVX2_INLINE __m256i Set(char c)
{
    return _mm256_set1_epi8(c);
}

// Bytes of `v` at least `floor` (unsigned), as 0xFF lanes.
ORVANE_AVX2_INLINE __m256i AtLeast(__m256i v, char floor)
{
    return _mm256_cmpeq_epi8(_mm256_max_epu8(v, Set(floor)), v);
}

// Bytes of `v` at most `ceiling` (unsigned), as 0xFF lanes.
ORVANE_AVX2_INLINE __m256i AtMost(__m256i v, char ceiling)
{
    return _mm256_cmpeq_epi8(_mm256_min_epu8(v, Set(ceiling)), v);
}

ORVANE_AVX2_INLINE __m256i OctalDigits(__m256i v)
{
    return AtMost(_mm256_sub_epi8(v, Set('0')), 7);
}

ORVANE_AVX2_INLINE char* PutGroup(char* p, __m128i slots, std::uint32_t key)
{
    const __m128i shuffle = _mm_load_si128(reinterpret_cast<const __m128i*>(kShuffles[key].data()));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_shuffle_epi8(slots, shuffle));
    return p + 4 + std::popcount(key);
}

// 32 bytes of a line; `digitFollows` marks the bytes followed by an octal
// digit on the same line.
ORVANE_AVX2_INLINE char* PutHalf(char* p, __m256i v, __m256i digitFollows)
{
    const __m256i printable = _mm256_and_si256(AtLeast(v, 0x20), AtMost(v, 0x7E));
    const __m256i escaped
        = _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(v, Set('"')), _mm256_cmpeq_epi8(v, Set('\\'))),
                          _mm256_cmpeq_epi8(v, Set('?')));
    const __m256i plain = _mm256_andnot_si256(escaped, printable);
    // andnot(printable, x) keeps x where the byte is an octal escape.
    const __m256i second
        = _mm256_or_si256(escaped, _mm256_andnot_si256(printable, _mm256_or_si256(digitFollows, AtLeast(v, 64))));
    const __m256i third = _mm256_andnot_si256(printable, _mm256_or_si256(digitFollows, AtLeast(v, 8)));
    const __m256i codes
        = _mm256_or_si256(_mm256_or_si256(_mm256_and_si256(second, Set(1)), _mm256_and_si256(third, Set(2))),
                          _mm256_andnot_si256(printable, Set(4)));
    // Codes c0..c3 of four bytes become c0 + 8 c1 + 64 c2 + 512 c3 in one 32-bit lane.
    const __m256i pairs = _mm256_maddubs_epi16(codes, _mm256_set1_epi16(0x0801));
    alignas(32) std::uint32_t keys[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(keys), _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x00400001)));

    // The 16-bit shifts move bits across byte borders; the masks drop them.
    const __m256i first = _mm256_blendv_epi8(Set('\\'), v, plain);
    const __m256i top = _mm256_add_epi8(_mm256_and_si256(_mm256_srli_epi16(v, 6), Set(3)), Set('0'));
    const __m256i slot1 = _mm256_blendv_epi8(top, v, escaped);
    const __m256i slot2 = _mm256_add_epi8(_mm256_and_si256(_mm256_srli_epi16(v, 3), Set(7)), Set('0'));
    const __m256i slot3 = _mm256_add_epi8(_mm256_and_si256(v, Set(7)), Set('0'));
    // Interleaving within each 128-bit lane L gives sK holding the slots of
    // bytes 16L + 4K .. 16L + 4K + 3: a group of four in each lane.
    const __m256i lo01 = _mm256_unpacklo_epi8(first, slot1), hi01 = _mm256_unpackhi_epi8(first, slot1);
    const __m256i lo23 = _mm256_unpacklo_epi8(slot2, slot3), hi23 = _mm256_unpackhi_epi8(slot2, slot3);
    const __m256i s[4] = {_mm256_unpacklo_epi16(lo01, lo23), _mm256_unpackhi_epi16(lo01, lo23),
                          _mm256_unpacklo_epi16(hi01, hi23), _mm256_unpackhi_epi16(hi01, hi23)};
    for (int k = 0; k < 4; ++k)
        p = PutGroup(p, _mm256_castsi256_si128(s[k]), keys[k]);
    for (int k = 0; k < 4; ++k)
        p = PutGroup(p, _mm256_extracti128_si256(s[k], 1), keys[4 + k]);
    return p;
}

// One full line of 64 bytes with its LF and quotes.
ORVANE_AVX2_INLINE char* PutLine(char* p, const unsigned char* data)
{
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + 32));
    // The bytes after the first half start inside the line; those after the
    // second half are that half moved down one byte with a 0 coming in last,
    // which is no digit: the line's last byte has nothing after it.
    const __m256i afterLow = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + 1));
    const __m256i afterHigh = _mm256_alignr_epi8(_mm256_permute2x128_si256(high, high, 0x81), high, 1);
    *p++ = '\n';
    *p++ = '"';
    p = PutHalf(p, low, OctalDigits(afterLow));
    p = PutHalf(p, high, OctalDigits(afterHigh));
    *p++ = '"';
    return p;
}

}  // namespace

ORVANE_AVX2 char* FormatLiteralLinesAvx2(const unsigned char* data, std::size_t size, char* p)
{
    const unsigned char* const linesEnd = data + size / kLiteralBytesPerLine * kLiteralBytesPerLine;
    for (; data != linesEnd; data += kLiteralBytesPerLine)
        p = PutLine(p, data);
    return FormatLiteralLinesScalar(data, size % kLiteralBytesPerLine, p);
}

}  // namespace core
