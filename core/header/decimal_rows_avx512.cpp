#include "core/header/decimal_rows.h"
#include "core/header/decimal_rows_formatters.h"
#include "core/header/vector_targets.h"

#include <cstdint>
#include <cstring>
#include <immintrin.h>

namespace core {

namespace {

// Every value is spelled in a four-byte slot "htoc" (hundreds digit, tens
// digit, ones digit, comma); vpcompressb then drops the leading zeros of 16
// slots at once. Bits 2 and 3 of every slot's mask nibble keep the ones digit
// and the comma, the other two come from the value's number of digits.
constexpr std::uint64_t kKeepHundreds = 0x1111111111111111;
constexpr std::uint64_t kKeepTens = 0x2222222222222222;
constexpr std::uint64_t kKeepAlways = 0xCCCCCCCCCCCCCCCC;

ORVANE_AVX512_INLINE char* PutSixteen(char* p, __m512i slots, std::uint32_t atLeast10, std::uint32_t atLeast100)
{
    const std::uint64_t keep = _pdep_u64(atLeast100, kKeepHundreds) | _pdep_u64(atLeast10, kKeepTens) | kKeepAlways;
    // Compressed in a register and stored whole: compressing straight to
    // memory is microcoded, and many times slower, on AMD's Zen 4.
    _mm512_storeu_si512(p, _mm512_maskz_compress_epi8(keep, slots));
    return p + _mm_popcnt_u64(keep);
}

// One full row of 32 values, each with its comma, without the line end.
ORVANE_AVX512_INLINE char* PutRow(char* p, const unsigned char* data)
{
    // With K = 6554 (65536 / 10, rounded up), v * K = q * 65536 + f where q
    // is v / 10, and the ones digit is (f * 10) >> 16; the error of K stays
    // below one unit for every value up to 255. The same splits q into the
    // hundreds and the tens, the tens taken times 256 at once.
    const __m512i k = _mm512_set1_epi16(6554);
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data));
    const __m512i v = _mm512_cvtepu8_epi16(bytes);
    const __m512i q = _mm512_mulhi_epu16(v, k);
    const __m512i ones = _mm512_mulhi_epu16(_mm512_mullo_epi16(v, k), _mm512_set1_epi16(10));
    const __m512i hundreds = _mm512_mulhi_epu16(q, k);
    const __m512i tens256 = _mm512_mulhi_epu16(_mm512_mullo_epi16(q, k), _mm512_set1_epi16(2560));
    const __m512i ht = _mm512_add_epi16(_mm512_add_epi16(hundreds, tens256), _mm512_set1_epi16(0x3030));
    const __m512i oc = _mm512_add_epi16(ones, _mm512_set1_epi16(0x2C30));
    // Word i of ht and word i of oc side by side, values 0-15 and 16-31.
    const __m512i first = _mm512_set_epi16(47, 15, 46, 14, 45, 13, 44, 12, 43, 11, 42, 10, 41, 9, 40, 8,  //
                                           39, 7, 38, 6, 37, 5, 36, 4, 35, 3, 34, 2, 33, 1, 32, 0);
    const __m512i second = _mm512_add_epi16(first, _mm512_set1_epi16(16));
    const auto atLeast10 = static_cast<std::uint32_t>(_mm256_cmpge_epu8_mask(bytes, _mm256_set1_epi8(10)));
    const auto atLeast100 = static_cast<std::uint32_t>(_mm256_cmpge_epu8_mask(bytes, _mm256_set1_epi8(100)));
    p = PutSixteen(p, _mm512_permutex2var_epi16(ht, first, oc), atLeast10 & 0xFFFF, atLeast100 & 0xFFFF);
    return PutSixteen(p, _mm512_permutex2var_epi16(ht, second, oc), atLeast10 >> 16, atLeast100 >> 16);
}

}  // namespace

ORVANE_AVX512 char* FormatDecimalRowsAvx512(const unsigned char* data, std::size_t size, bool endsSource, char* p)
{
    const unsigned char* const rowsEnd = data + size / kDecimalValuesPerRow * kDecimalValuesPerRow;
    for (; data != rowsEnd; data += kDecimalValuesPerRow) {
        p = PutRow(p, data);
        std::memcpy(p, "\r\n", 2);
        p += 2;
    }
    return FinishDecimalRows(data, size, endsSource, p);
}

}  // namespace core
