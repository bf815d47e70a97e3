#pragma once
// The body of the C form's string literal: 64 source bytes a line, each line
// a literal of its own (LF, a quote, the bytes, a quote). Printable ASCII
// stands as itself; '"', '\\' and '?' (which could start a trigraph) follow a
// backslash; every other byte is an octal escape, as short as it can be
// unless an octal digit follows it on the same line: then it takes all three
// digits, so that it cannot swallow the digit. Formatting is most of a C-form
// run's own time, so it has vector versions for the processors that have them.

#include "core/header/formatter_paths.h"

#include <cstddef>
#include <span>

namespace core {

constexpr std::size_t kLiteralBytesPerLine = 64;

// Bytes past the returned end that a formatter may overwrite: vector
// formatters store whole registers.
constexpr std::size_t kLiteralLinesSlack = 64;

// Room the lines of `size` bytes need: LF and two quotes a line, four bytes
// a source byte, and the slack.
constexpr std::size_t LiteralLinesBound(std::size_t size)
{
    return (size + kLiteralBytesPerLine - 1) / kLiteralBytesPerLine * 3 + size * 4 + kLiteralLinesSlack;
}

// Formats the lines of `size` bytes at `data`, which start a line, into
// `out`, which has room for LiteralLinesBound(size) bytes, and gives the end
// of the text. Only the last line may be short. Cannot fail; `size` 0 writes
// nothing.
using LiteralLinesFormatter = char* (*)(const unsigned char* data, std::size_t size, char* out);

// The best formatter this processor runs, chosen once.
char* FormatLiteralLines(const unsigned char* data, std::size_t size, char* out);

// Every formatter built into this program, the plain one first; the others
// must give its bytes.
using LiteralLinesPath = FormatterPath<LiteralLinesFormatter>;
std::span<const LiteralLinesPath> LiteralLinesPaths();

}  // namespace core
