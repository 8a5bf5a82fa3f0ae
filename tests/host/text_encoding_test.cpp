/*
 * Checks the conversion between UTF-8 and Windows-1252 in both directions, first with tables of
 * literal byte strings and then with sweeps over bytes and code points. The tables pin down chosen
 * pairs, the round trip ties the two string converters together, and the last sweep covers the
 * lookup by code point. Input that has no Windows-1252 form must end in an EncodingError whose
 * text names the character or the position.
 */
#include <gtest/gtest.h>

#include "win16/host/headless/text_encoding.h"

namespace win16::host {
namespace {

TEST(TextEncoding, Utf8ToWindows1252)
{
    struct Case {
        std::string utf8;
        std::string expected;
    };
    // Some literals are split because a hex escape swallows any hex digits that follow it: "\x9Fe"
    // would be one escape, not a byte and the letter e.
    const Case cases[] = {
        {"", ""},
        {"Kennwort", "Kennwort"},
        {"\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x84\xC3\x96\xC3\x9C", "\xE4\xF6\xFC\xC4\xD6\xDC"},  // umlauts
        {"Stra\xC3\x9F" "e", "Stra\xDF" "e"},                                              // sharp s
        {"5 \xE2\x82\xAC", "5 \x80"},                                                      // euro sign
        {"\xE2\x80\x9E" "a\xE2\x80\x9C", "\x84" "a\x93"},                                  // German quotes
        {"\xC5\xB8\xC2\xA0\xC3\xBF", "\x9F\xA0\xFF"},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(Utf8ToWindows1252(cases[i].utf8), cases[i].expected) << "case " << i;
}

TEST(TextEncoding, Windows1252ToUtf8)
{
    struct Case {
        std::string text;
        std::string utf8;
    };
    const Case cases[] = {
        {"", ""},
        {"Glimmerhaus: Tobrinel", "Glimmerhaus: Tobrinel"},
        {"\xC4nderung des Kennwortes", "\xC3\x84nderung des Kennwortes"},
        {"\xE4\xF6\xFC\xDF\xFF", "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xC3\xBF"},
        {"5 \x80 \x84" "a\x93", "5 \xE2\x82\xAC \xE2\x80\x9E" "a\xE2\x80\x9C"},
        {"a\x81" "b", "a\xEF\xBF\xBD" "b"},  // a hole of the code page
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(Utf8FromWindows1252(cases[i].text), cases[i].utf8) << "case " << i;
    // Every defined byte comes back from its UTF-8 form.
    for (int byte = 1; byte < 256; ++byte) {
        const std::string text(1, static_cast<char>(byte));
        // The holes of the code page are skipped: 0x81 turns into U+FFFD in the table above, and
        // that has no byte to come back to.
        if (CodePointFromWindows1252(static_cast<unsigned char>(byte))) {
            EXPECT_EQ(Utf8ToWindows1252(Utf8FromWindows1252(text)), text) << byte;
        }
    }
}

TEST(TextEncoding, RejectsWhatTheCodePageLacksAndMalformedInput)
{
    struct Case {
        std::string utf8;
        // Only a part of the message, looked up with find, so the wording around it may change.
        std::string reason;
    };
    // Byte positions in the messages count from 1, so the unfinished sequence in "ab\xC3" is
    // reported at byte 3.
    const Case cases[] = {
        {"\xE2\x98\x83", "character U+2603 is not in Windows-1252"},  // snowman
        {"\xC2\x81", "U+0081"},                                        // a hole of the code page
        {"\xF0\x9F\x98\x80", "U+1F600"},
        {"\xFF", "malformed UTF-8 at byte 1"},
        {"ab\xC3", "malformed UTF-8 at byte 3"},
        {"\xC0\xAF", "malformed"},          // overlong
        {"\xED\xA0\x80", "malformed"},      // a surrogate
        {"\xE2\x82" "x", "malformed"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        try {
            Utf8ToWindows1252(cases[i].utf8);
            // Without this line an input that is wrongly accepted would pass unnoticed.
            ADD_FAILURE() << "case " << i << " was accepted";
        } catch (const EncodingError& error) {
            EXPECT_NE(std::string(error.what()).find(cases[i].reason), std::string::npos)
                << "case " << i << ": " << error.what();
        }
    }
}

TEST(TextEncoding, EveryByteButTheFiveHolesHasOneCodePoint)
{
    int defined = 0;
    // The highest code point in Windows-1252 is U+2122, so the sweep can stop at 0x2200.
    for (char32_t code_point = 0; code_point < 0x2200; ++code_point) {
        if (const auto byte = Windows1252FromCodePoint(code_point)) {
            ++defined;
            if (code_point < 0x80 || (code_point >= 0xA0 && code_point <= 0xFF))
                EXPECT_EQ(*byte, code_point);
            else
                EXPECT_TRUE(code_point > 0xFF && *byte >= 0x80 && *byte <= 0x9F) << static_cast<unsigned>(code_point);
        }
    }
    // 128 ASCII codes, 96 from 0xA0 to 0xFF and 27 in the block from 0x80 to 0x9F make 251.
    EXPECT_EQ(defined, 256 - 5);
}

}  // namespace
}  // namespace win16::host
