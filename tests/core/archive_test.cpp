#include "core/settings/archive.h"
#include "core/settings/document_file.h"
#include "core/settings/local_text.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>

namespace {

using Kind = core::DocumentError::Kind;
using testfiles::Hex;

class StringSink : public core::ByteSink {
public:
    void Write(const void* data, std::size_t size) override { bytes.append(static_cast<const char*>(data), size); }
    std::string bytes;
};

std::string Stored(const std::string& text)
{
    StringSink sink;
    core::Archive ar(sink);
    ar << text;
    ar.Flush();
    return sink.bytes;
}

std::string StoredLength(std::uint64_t length)
{
    StringSink sink;
    core::Archive ar(sink);
    ar.WriteStringLength(length);
    ar.Flush();
    return sink.bytes;
}

struct ReadResult {
    std::optional<core::DocumentError> error;
    std::string text;
};

ReadResult ReadString(const std::string& bytes)
{
    ReadResult result;
    result.error = core::ReadDocumentBytes(bytes.data(), bytes.size(), [&](core::Archive& ar) { ar >> result.text; });
    return result;
}

TEST(Archive, LengthPrefixTakesTheFirstFormThatFits)
{
    struct Case {
        std::size_t length;
        const char* prefix;
    };
    const Case table[] = {
        {0, "00"},
        {254, "FE"},
        {255, "FF FF 00"},
        {65533, "FF FD FF"},
        {65534, "FF FF FF FE FF 00 00"},
        {65535, "FF FF FF FF FF 00 00"},
        {70000, "FF FF FF 70 11 01 00"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.length);
        const std::string text(row.length, 'x');
        const std::string bytes = Stored(text);
        EXPECT_EQ(bytes, Hex(row.prefix) + text);
        const ReadResult back = ReadString(bytes);
        EXPECT_FALSE(back.error);
        EXPECT_EQ(back.text, text);
    }
}

TEST(Archive, LongestLengthPrefixes)
{
    EXPECT_EQ(StoredLength(0xFFFFFFFEu), Hex("FF FF FF FE FF FF FF"));
    EXPECT_EQ(StoredLength(0xFFFFFFFFu), Hex("FF FF FF FF FF FF FF FF FF FF FF 00 00 00 00"));
}

TEST(Archive, ReadsEveryPrefixForm)
{
    struct Case {
        const char* bytes;
        std::string text;
    };
    const Case table[] = {
        {"03 61 62 63", "abc"},
        {"FF 03 00 61 62 63", "abc"},
        {"FF FF FF 03 00 00 00 61 62 63", "abc"},
        {"FF FF FF FF FF FF FF 03 00 00 00 00 00 00 00 61 62 63", "abc"},
        // The Unicode tag, then each length form again.
        {"FF FE FF 03 61 00 62 00 63 00", "abc"},
        {"FF FE FF FF 03 00 61 00 62 00 63 00", "abc"},
        {"FF FE FF FF FF FF 03 00 00 00 61 00 62 00 63 00", "abc"},
        {"FF FE FF FF FF FF FF FF FF FF 01 00 00 00 00 00 00 00 61 00", "a"},
        {"FF FE FF 00", ""},
        // U+8868, a pair for U+1F600, U+0000.
        {"FF FE FF 01 68 88", "\xE8\xA1\xA8"},
        {"FF FE FF 02 3D D8 00 DE", "\xF0\x9F\x98\x80"},
        {"FF FE FF 01 00 00", std::string(1, '\0')},
        // Unpaired surrogates become "?", but for U+DC80..U+DCFF, which
        // stand for bytes of a name that was not in the local encoding.
        {"FF FE FF 02 3D D8 41 00", "?A"},
        {"FF FE FF 01 00 DC", "?"},
        {"FF FE FF 01 3D D8", "?"},
        {"FF FE FF 03 00 DC 3D D8 00 DE", "?\xF0\x9F\x98\x80"},
        {"FF FE FF 03 80 DC FF DC 7F DC", "\x80\xFF?"},
        // Bytes after the string stay unread.
        {"01 61 62 63", "a"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.bytes);
        const ReadResult result = ReadString(Hex(row.bytes));
        EXPECT_FALSE(result.error);
        EXPECT_EQ(result.text, row.text);
    }
}

TEST(Archive, RefusesBrokenAndOversizedStrings)
{
    struct Case {
        const char* bytes;
        Kind kind;
    };
    const Case table[] = {
        // The data ends inside the prefix or the text.
        {"FF", Kind::Format},
        {"FF FF", Kind::Format},
        {"FF FE", Kind::Format},
        {"FF FE FF", Kind::Format},
        {"FF FE FF FF FE", Kind::Format},
        {"FF FF FF FF FF", Kind::Format},
        {"FF FF FF FF FF FF FF FF FF FF", Kind::Format},
        {"05 61 62", Kind::Format},
        {"FF FE FF 02 61 00 62", Kind::Format},
        // A 0xFFFE after the tag is a length (65534 characters), not a second tag.
        {"FF FE FF FF FE FF 61 00", Kind::Format},
        // Claims beyond the bytes left, up to the largest lengths.
        {"FF FF FF FE FF FF FF 61", Kind::Format},
        {"FF FE FF FF FF FF FE FF FF FF 61 00", Kind::Format},
        {"FF FF FF FF FF FF FF FF FF FF 7F 00 00 00 00", Kind::Format},
        // A 64-bit length above 0x7FFFFFFF can't be held: the default message.
        {"FF FF FF FF FF FF FF 00 00 00 80 00 00 00 00", Kind::Other},
        {"FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF", Kind::Other},
        {"FF FE FF FF FF FF FF FF FF FF 00 00 00 80 00 00 00 00", Kind::Other},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.bytes);
        const ReadResult result = ReadString(Hex(row.bytes));
        ASSERT_TRUE(result.error);
        EXPECT_EQ(result.error->kind, row.kind);
        EXPECT_EQ(result.text, "") << "a string that failed is not assigned";
    }
}

TEST(Archive, NamesOutsideAsciiAreWrittenAsTaggedUtf16)
{
    struct Case {
        std::string text;
        const char* bytes;
    };
    const Case table[] = {
        // ASCII keeps its bytes exactly.
        {"web\\index.html", "0E 77 65 62 5C 69 6E 64 65 78 2E 68 74 6D 6C"},
        {"", "00"},
        // テスト.h; U+1F600 as a surrogate pair.
        {"\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88.h", "FF FE FF 05 C6 30 B9 30 C8 30 2E 00 68 00"},
        {"\xF0\x9F\x98\x80", "FF FE FF 02 3D D8 00 DE"},
        // Bytes that are not UTF-8 each stand as an unpaired U+DC80..U+DCFF.
        {"a\x95\x5C", "FF FE FF 03 61 00 95 DC 5C 00"},
        {"\xC3", "FF FE FF 01 C3 DC"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.bytes);
        const std::string bytes = Stored(row.text);
        EXPECT_EQ(bytes, Hex(row.bytes));
        const ReadResult back = ReadString(bytes);
        EXPECT_FALSE(back.error);
        EXPECT_EQ(back.text, row.text);
    }
    // After the tag the lengths take the same forms.
    StringSink sink;
    {
        core::Archive ar(sink);
        ar.WriteStringLength(300, true);
        ar.WriteStringLength(0xFFFE, true);
        ar.Flush();
    }
    EXPECT_EQ(sink.bytes, Hex("FF FE FF FF 2C 01 FF FE FF FF FF FF FE FF 00 00"));
}

TEST(Archive, UntaggedTextIsCodePage932UnlessOnlyUtf8ReadsIt)
{
    struct Case {
        const char* bytes;
        std::string text;
    };
    const Case table[] = {
        // テスト.html as Japanese Windows writes it.
        {"0B 83 65 83 58 83 67 2E 68 74 6D 6C", "\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88.html"},
        // 表 ends in 0x5C, a backslash byte, which must not split the path.
        {"06 63 5C 95 5C 2E 68", "c\\\xE8\xA1\xA8.h"},
        // Half-width katakana ｱ, the wave dash of code page 932 (U+FF5E).
        {"03 B1 81 60", "\xEF\xBD\xB1\xEF\xBD\x9E"},
        // UTF-8 that is no code page 932 text stays as it is.
        {"03 E3 83 86", "\xE3\x83\x86"},
        // Text of both is read as code page 932 (the list then takes the
        // reading that names a file): E8 A1 is 陦 there, A8 a half-width ｨ.
        {"03 E8 A1 A8", "\xE9\x99\xA6\xEF\xBD\xA8"},
        // Bytes that start no code page 932 character stay as they are, on
        // Windows too, whose table has characters for 0x80, 0xA0 and 0xFD-0xFF
        // where glibc's has none.
        {"04 81 7F 83 20", "\x81\x7F\x83 "},
        {"05 80 A0 FD FE FF", "\x80\xA0\xFD\xFE\xFF"},
        {"01 83", "\x83"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.bytes);
        const ReadResult result = ReadString(Hex(row.bytes));
        EXPECT_FALSE(result.error);
        EXPECT_EQ(result.text, row.text);
    }
}

TEST(Archive, AnyTextStoresAndLoadsBackUnchanged)
{
    // Seeded, so that a failure repeats: random bytes, biased to the ranges
    // where UTF-8 and code page 932 meet, and random UTF-16 read back.
    std::mt19937 random(23);
    const char pool[] = {'a',    '\\',   '\x5C', '\x80', '\x83', '\x95', '\xA0', '\xB1', '\xC3',
                         '\xA9', '\xE3', '\x81', '\x82', '\xED', '\xF0', '\x9F', '\xFF', '\0'};
    for (int round = 0; round < 2000; ++round) {
        std::string text(random() % 12, '\0');
        for (char& c : text)
            c = random() % 4 == 0 ? static_cast<char>(random()) : pool[random() % sizeof pool];
        SCOPED_TRACE(testing::PrintToString(text));
        const ReadResult back = ReadString(Stored(text));
        ASSERT_FALSE(back.error);
        ASSERT_EQ(back.text, text);
    }
    for (int round = 0; round < 2000; ++round) {
        const std::size_t units = random() % 8;
        std::string bytes = Hex("FF FE FF") + static_cast<char>(units);
        for (std::size_t i = 0; i < 2 * units; ++i)
            bytes += static_cast<char>(i % 2 == 1 && random() % 2 == 0 ? 0xD8 + random() % 8 : random());
        SCOPED_TRACE(testing::PrintToString(bytes));
        const ReadResult first = ReadString(bytes);
        ASSERT_FALSE(first.error);
        const ReadResult again = ReadString(Stored(first.text));
        ASSERT_FALSE(again.error);
        ASSERT_EQ(again.text, first.text);
    }
}

TEST(Archive, IntegersAreLittleEndian)
{
    StringSink sink;
    {
        core::Archive ar(sink);
        ar << std::int32_t{2} << std::int32_t{-1} << std::int32_t{0x12345678};
        ar.Flush();
    }
    EXPECT_EQ(sink.bytes, Hex("02 00 00 00 FF FF FF FF 78 56 34 12"));

    std::int32_t a = 0, b = 0, c = 0;
    EXPECT_FALSE(core::ReadDocumentBytes(sink.bytes.data(), sink.bytes.size(),
                                         [&](core::Archive& ar) { ar >> a >> b >> c; }));
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, -1);
    EXPECT_EQ(c, 0x12345678);

    const std::string cut = Hex("02 00 00");
    const auto error = core::ReadDocumentBytes(cut.data(), cut.size(), [&](core::Archive& ar) { ar >> a; });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, Kind::Format);
}

TEST(Archive, WritesAcrossBufferBlocksUnchanged)
{
    // Strings around the block size, so that writes straddle, fill and bypass the buffer.
    const std::string texts[] = {std::string(4000, 'a'), std::string(200, 'b'), std::string(9000, 'c'), "d"};
    StringSink sink;
    {
        core::Archive ar(sink);
        for (const auto& text : texts)
            ar << text;
        ar.Flush();
    }
    std::string expected = Hex("FF A0 0F") + texts[0] + Hex("C8") + texts[1] + Hex("FF 28 23") + texts[2] + Hex("01") + "d";
    EXPECT_EQ(sink.bytes, expected);

    std::string back[4];
    EXPECT_FALSE(core::ReadDocumentBytes(sink.bytes.data(), sink.bytes.size(), [&](core::Archive& ar) {
        for (auto& text : back)
            ar >> text;
    }));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(back[i], texts[i]);
}

// Conversions to the encodings that glibc's iconv knows.
#ifndef _WIN32
TEST(Utf16ToLocal, CharactersTheEncodingLacksBecomeQuestionMarks)
{
    struct Case {
        const char* codeset;
        const char* units;
        std::string bytes;
    };
    const Case table[] = {
        // U+8868 is 95 5C in code page 932; U+00E9 is not in it.
        {"CP932", "68 88 41 00", "\x95\x5C" "A"},
        {"CP932", "E9 00 62 00", "?b"},
        {"CP932", "3D D8 00 DE", "?"},
        {"ISO-8859-1", "E9 00 68 88", "\xE9?"},
        // A stateful encoding: the "?" is written in the state it needs.
        {"ISO-2022-JP", "68 88 E9 00", "\x1B$BI=\x1B(B?"},
        {"UTF-8", "E9 00", "\xC3\xA9"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(std::string(row.codeset) + " " + row.units);
        const std::string units = Hex(row.units);
        EXPECT_EQ(core::Utf16LeToCodeset(units.data(), units.size() / 2, row.codeset), row.bytes);
    }
}

TEST(Utf16ToLocal, LongTextsConvertWhole)
{
    // More characters than one conversion block holds, with a pair across a block boundary.
    std::string units;
    std::string expected;
    for (int i = 0; i < 1023; ++i) {
        units += Hex("68 88");
        expected += "\xE8\xA1\xA8";
    }
    units += Hex("3D D8 00 DE 41 00");
    expected += "\xF0\x9F\x98\x80" "A";
    EXPECT_EQ(core::Utf16LeToCodeset(units.data(), units.size() / 2, "UTF-8"), expected);
}

#endif

TEST(Utf16ToLocal, PlainCLocaleConvertsToUtf8)
{
    // The tests run in the C locale: its ASCII would lose text that Qt shows.
    EXPECT_EQ(core::LocalCodeset(), "UTF-8");
}

#ifndef _WIN32
TEST(Utf16ToLocal, UnknownEncodingIsTheDefaultFailure)
{
    const std::string units = Hex("61 00");
    try {
        core::Utf16LeToCodeset(units.data(), 1, "NO-SUCH-CODESET");
        FAIL() << "no exception";
    } catch (const core::ArchiveException& e) {
        EXPECT_EQ(e.error().kind, Kind::Other);
    }
}
#endif

}  // namespace
