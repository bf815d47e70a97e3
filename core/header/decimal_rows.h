#pragma once
// The data rows of the exact header form: each byte as its decimal value
// followed by a comma, 32 values a row, every row ended by CR LF, and the last
// value of a source without its comma. Formatting is most of a conversion's
// own time, so it has one version per instruction set and takes the best one
// the processor offers.

#include "core/header/formatter_paths.h"

#include <cstddef>
#include <span>

namespace core {

constexpr std::size_t kDecimalValuesPerRow = 32;

// Bytes past the returned end that a formatter may overwrite: vector
// formatters store whole registers.
constexpr std::size_t kDecimalRowsSlack = 64;

// Room the rows of `size` bytes need: four bytes a value, CR LF a row, and the slack.
constexpr std::size_t DecimalRowsBound(std::size_t size)
{
    return size * 4 + (size + kDecimalValuesPerRow - 1) / kDecimalValuesPerRow * 2 + kDecimalRowsSlack;
}

// Formats the rows of `size` bytes at `data` into `out`, which has room for
// DecimalRowsBound(size) bytes, and gives the end of the text. The rows start
// at a row boundary of the source; when `endsSource` is set the last value is
// the source's last and goes without its comma, otherwise `size` must be a
// multiple of kDecimalValuesPerRow. Cannot fail; `size` 0 writes nothing.
using DecimalRowsFormatter = char* (*)(const unsigned char* data, std::size_t size, bool endsSource, char* out);

// The best formatter this processor runs, chosen once.
char* FormatDecimalRows(const unsigned char* data, std::size_t size, bool endsSource, char* out);

// Every formatter built into this program, the plain one first; the others
// must give its bytes.
using DecimalRowsPath = FormatterPath<DecimalRowsFormatter>;
std::span<const DecimalRowsPath> DecimalRowsPaths();

}  // namespace core
