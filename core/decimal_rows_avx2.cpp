#include "core/decimal_rows.h"
#include "core/decimal_rows_formatters.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <immintrin.h>

namespace core {

namespace {

// Every value is first spelled in a four-byte slot "htoc": hundreds digit,
// tens digit, ones digit, comma. A group of four slots is then packed with
// one pshufb that drops the leading zeros. The shuffle depends only on which
// of the four values reach 10 (bits 0-3 of the key) and 100 (bits 4-7).
struct alignas(16) GroupPacking {
    std::array<unsigned char, 16> shuffle;
};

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
        // The bytes past the packed text are stored too and overwritten by what follows.
        for (; at < 16; ++at)
            table[key].shuffle[at] = 0x80;
    }
    return table;
}

constexpr std::array<std::size_t, 256> MakePackedLengths()
{
    std::array<std::size_t, 256> table{};
    for (unsigned key = 0; key < 256; ++key)
        table[key] = 8 + static_cast<std::size_t>(__builtin_popcount(key));
    return table;
}

constexpr std::array<GroupPacking, 256> kPackings = MakePackings();
constexpr std::array<std::size_t, 256> kPackedLengths = MakePackedLengths();

// The slots of 16 values as 16-bit lanes: "ht" in `tens`, "oc" in `ones`.
struct SlotHalves {
    __m256i tens;
    __m256i ones;
};

__attribute__((target("avx2"), always_inline)) inline SlotHalves Spell(__m128i bytes)
{
    // v / 10 is (v * 6554) >> 16 for every byte value, and so is q / 10.
    const __m256i tenth = _mm256_set1_epi16(6554);
    const __m256i ten = _mm256_set1_epi16(10);
    const __m256i v = _mm256_cvtepu8_epi16(bytes);
    const __m256i q = _mm256_mulhi_epu16(v, tenth);
    const __m256i ones = _mm256_sub_epi16(v, _mm256_mullo_epi16(q, ten));
    const __m256i hundreds = _mm256_mulhi_epu16(q, tenth);
    const __m256i tens = _mm256_sub_epi16(q, _mm256_mullo_epi16(hundreds, ten));
    return {_mm256_add_epi16(_mm256_or_si256(hundreds, _mm256_slli_epi16(tens, 8)), _mm256_set1_epi16(0x3030)),
            _mm256_add_epi16(ones, _mm256_set1_epi16(0x2C30))};
}

__attribute__((target("avx2"), always_inline)) inline char* PutGroup(char* p, __m128i slots, unsigned key)
{
    const auto* shuffle = reinterpret_cast<const __m128i*>(kPackings[key].shuffle.data());
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_shuffle_epi8(slots, _mm_load_si128(shuffle)));
    return p + kPackedLengths[key];
}

// Writes the 16 values spelled in `s`: groups 0 and 2 are in the low and high
// lane of the interleaving's low half, groups 1 and 3 in its high half.
__attribute__((target("avx2"), always_inline)) inline char* PutSixteen(char* p, SlotHalves s, std::uint32_t keys02,
                                                                       std::uint32_t keys13)
{
    const __m256i low = _mm256_unpacklo_epi16(s.tens, s.ones);
    const __m256i high = _mm256_unpackhi_epi16(s.tens, s.ones);
    p = PutGroup(p, _mm256_castsi256_si128(low), keys02 & 0xFF);
    p = PutGroup(p, _mm256_castsi256_si128(high), keys13 & 0xFF);
    p = PutGroup(p, _mm256_extracti128_si256(low, 1), keys02 >> 8 & 0xFF);
    return PutGroup(p, _mm256_extracti128_si256(high, 1), keys13 >> 8 & 0xFF);
}

// One full row of 32 values, each with its comma, without the line end.
__attribute__((target("avx2"))) inline char* PutRow(char* p, const unsigned char* data)
{
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data));
    const __m256i atLeast10 = _mm256_cmpeq_epi8(_mm256_max_epu8(bytes, _mm256_set1_epi8(10)), bytes);
    const __m256i atLeast100 = _mm256_cmpeq_epi8(_mm256_max_epu8(bytes, _mm256_set1_epi8(100)), bytes);
    // Byte g of a mask is the key of a group of four values: the 32-bit
    // interleave puts each group's tens flags next to its hundreds flags.
    // In order of the mask's bytes: groups 0, 1, 4, 5 and 2, 3, 6, 7.
    const auto keysA = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_unpacklo_epi32(atLeast10, atLeast100)));
    const auto keysB = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_unpackhi_epi32(atLeast10, atLeast100)));
    p = PutSixteen(p, Spell(_mm256_castsi256_si128(bytes)), (keysA & 0xFF) | (keysB & 0xFF) << 8,
                   (keysA >> 8 & 0xFF) | (keysB >> 8 & 0xFF) << 8);
    return PutSixteen(p, Spell(_mm256_extracti128_si256(bytes, 1)), (keysA >> 16 & 0xFF) | (keysB >> 16 & 0xFF) << 8,
                      keysA >> 24 | (keysB >> 24) << 8);
}

}  // namespace

__attribute__((target("avx2"))) char* FormatDecimalRowsAvx2(const unsigned char* data, std::size_t size,
                                                            bool endsSource, char* p)
{
    const unsigned char* const rowsEnd = data + size / kDecimalValuesPerRow * kDecimalValuesPerRow;
    for (; data != rowsEnd; data += kDecimalValuesPerRow) {
        p = PutRow(p, data);
        std::memcpy(p, "\r\n", 2);
        p += 2;
    }
    if (size % kDecimalValuesPerRow != 0)
        return FormatDecimalRowsScalar(data, size % kDecimalValuesPerRow, endsSource, p);
    if (endsSource && size != 0) {
        // The source's last value loses its comma.
        std::memcpy(p - 3, "\r\n", 2);
        --p;
    }
    return p;
}

}  // namespace core
