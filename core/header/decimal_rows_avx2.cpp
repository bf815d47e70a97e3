#include "core/header/decimal_rows.h"
#include "core/header/decimal_rows_formatters.h"
#include "core/header/vector_targets.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <immintrin.h>

namespace core {

namespace {

// Every value is first spelled in a four-byte slot "htoc": hundreds digit,
// tens digit, ones digit, comma. A group of four slots is then packed with
// one pshufb that drops the leading zeros. The shuffle depends only on which
// of the four values reach 10 (bits 0-3 of the key) and 100 (bits 4-7); the
// packed length is stored beside it so that one index reaches both.
struct alignas(32) GroupPacking {
    std::array<unsigned char, 16> shuffle;
    std::size_t length;
};
static_assert(sizeof(GroupPacking) == 32);

constexpr std::array<GroupPacking, 256> MakePackings()
{
    std::array<GroupPacking, 256> table{};
    for (unsigned key = 0; key < 256; ++key) {
        std::size_t at = 0;
        for (unsigned slot = 0; slot < 4; ++slot) {
            const auto first = static_cast<unsigned char>(slot * 4);
            if (key >> (4 + slot) & 1)
                table[key].shuffle[at++] = first;
            if (key >> slot & 1)
                table[key].shuffle[at++] = static_cast<unsigned char>(first + 1);
            table[key].shuffle[at++] = static_cast<unsigned char>(first + 2);
            table[key].shuffle[at++] = static_cast<unsigned char>(first + 3);
        }
        table[key].length = at;
        // The bytes past the packed text are stored too and overwritten by what follows.
        for (; at < 16; ++at)
            table[key].shuffle[at] = 0x80;
    }
    return table;
}

constexpr std::array<GroupPacking, 256> kPackings = MakePackings();

// The slots of 16 values as 16-bit lanes: "ht" in `tens`, "oc" in `ones`.
struct SlotHalves {
    __m256i tens;
    __m256i ones;
};

ORVANE_AVX2_INLINE SlotHalves Spell(__m128i bytes)
{
    // With K = 6554 (65536 / 10, rounded up), v * K = q * 65536 + f where q
    // is v / 10, and the ones digit is (f * 10) >> 16; the error of K stays
    // below one unit for every value up to 255. The same splits q into the
    // hundreds and the tens, the tens taken times 256 at once.
    const __m256i k = _mm256_set1_epi16(6554);
    const __m256i v = _mm256_cvtepu8_epi16(bytes);
    const __m256i q = _mm256_mulhi_epu16(v, k);
    const __m256i ones = _mm256_mulhi_epu16(_mm256_mullo_epi16(v, k), _mm256_set1_epi16(10));
    const __m256i hundreds = _mm256_mulhi_epu16(q, k);
    const __m256i tens256 = _mm256_mulhi_epu16(_mm256_mullo_epi16(q, k), _mm256_set1_epi16(2560));
    return {_mm256_add_epi16(_mm256_add_epi16(hundreds, tens256), _mm256_set1_epi16(0x3030)),
            _mm256_add_epi16(ones, _mm256_set1_epi16(0x2C30))};
}

// Packs the group whose key is byte `g` of `keys`.
template <int g>
ORVANE_AVX2_INLINE char* PutGroup(char* p, __m128i slots, std::uint32_t keys)
{
    // The key times the entry size, straight from the mask.
    const std::size_t offset = std::rotr(keys, 8 * g - 5) & 0x1FE0;
    const auto* entry = reinterpret_cast<const GroupPacking*>(reinterpret_cast<const char*>(kPackings.data()) + offset);
    const __m128i shuffle = _mm_load_si128(reinterpret_cast<const __m128i*>(entry->shuffle.data()));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_shuffle_epi8(slots, shuffle));
    return p + entry->length;
}

// Writes the 16 values spelled in `s` in groups of four: groups 0 and 2 are
// in the low and high lane of the interleaving's low half, groups 1 and 3 in
// its high half. The keys of groups 0 and 1 are bytes `b` and `b + 1` of
// `keys01`, those of groups 2 and 3 the same bytes of `keys23`.
template <int b>
ORVANE_AVX2_INLINE char* PutSixteen(char* p, SlotHalves s, std::uint32_t keys01, std::uint32_t keys23)
{
    const __m256i low = _mm256_unpacklo_epi16(s.tens, s.ones);
    const __m256i high = _mm256_unpackhi_epi16(s.tens, s.ones);
    p = PutGroup<b>(p, _mm256_castsi256_si128(low), keys01);
    p = PutGroup<b + 1>(p, _mm256_castsi256_si128(high), keys01);
    p = PutGroup<b>(p, _mm256_extracti128_si256(low, 1), keys23);
    return PutGroup<b + 1>(p, _mm256_extracti128_si256(high, 1), keys23);
}

// One full row of 32 values, each with its comma, without the line end.
ORVANE_AVX2_INLINE char* PutRow(char* p, const unsigned char* data)
{
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data));
    const __m256i atLeast10 = _mm256_cmpeq_epi8(_mm256_max_epu8(bytes, _mm256_set1_epi8(10)), bytes);
    const __m256i atLeast100 = _mm256_cmpeq_epi8(_mm256_max_epu8(bytes, _mm256_set1_epi8(100)), bytes);
    // The 32-bit interleave puts each group's tens flags next to its hundreds
    // flags, so every byte of a mask is the key of a group of four values:
    // groups 0, 1, 4, 5 in the first mask, 2, 3, 6, 7 in the second.
    const auto keysA = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_unpacklo_epi32(atLeast10, atLeast100)));
    const auto keysB = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_unpackhi_epi32(atLeast10, atLeast100)));
    p = PutSixteen<0>(p, Spell(_mm256_castsi256_si128(bytes)), keysA, keysB);
    return PutSixteen<2>(p, Spell(_mm256_extracti128_si256(bytes, 1)), keysA, keysB);
}

}  // namespace

ORVANE_AVX2 char* FormatDecimalRowsAvx2(const unsigned char* data, std::size_t size, bool endsSource, char* p)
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
