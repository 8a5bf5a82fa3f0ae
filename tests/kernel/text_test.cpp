/*
 * Checks the Win16 text calls for case mapping, comparison, length, copying and formatting against
 * expected bytes. The table-driven tests walk an array of rows and add the row index to their
 * messages, so a failure names the row behind it. Characters above 0x7F are written as hex
 * escapes, which keeps the tested bytes independent of the encoding of the source. Each test works
 * on its own local buffers, so rows can be added without disturbing another test.
 */
#include <cstdint>
#include <functional>
#include <string>

#include "kernel_fixture.h"
#include "win16.h"

namespace kernel_test {
namespace {

class TextTest : public KernelTest {};

// The sign of a comparison result is what matters, not its size, so results are reduced to -1, 0
// or 1 before they meet the table: -5 becomes -1.
int Sign(int value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

struct CaseRow {
    const char* text;
    const char* upper;
    const char* lower;
};

TEST_F(TextTest, CaseMappingFollowsTheAnsiCharacterSet)
{
    const CaseRow rows[] = {
        {"Kennwort 12!", "KENNWORT 12!", "kennwort 12!"},
        {"\xE4\xF6\xFC\xC4\xD6\xDC", "\xC4\xD6\xDC\xC4\xD6\xDC", "\xE4\xF6\xFC\xE4\xF6\xFC"},  // ä ö ü Ä Ö Ü
        {"\xE0\xFE\xC0\xDE", "\xC0\xDE\xC0\xDE", "\xE0\xFE\xE0\xFE"},                          // range ends
        {"\xF7\xD7", "\xF7\xD7", "\xF7\xD7"},                                                  // ÷ × are no letters
        {"\xDF\xB5", "\xDF\xB5", "\xDF\xB5"},                                                  // ß µ have no capital
        {"\x9A\x9C\x9E\xFF", "\x8A\x8C\x8E\x9F", "\x9A\x9C\x9E\xFF"},                          // š œ ž ÿ
        {"\x8A\x8C\x8E\x9F", "\x8A\x8C\x8E\x9F", "\x9A\x9C\x9E\xFF"},
        {"", "", ""},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        // Both calls convert in place and literals must not be written to, so each direction gets
        // its own copy. For the empty row data() still points at a terminator.
        std::string upper = rows[i].text;
        std::string lower = rows[i].text;
        EXPECT_EQ(AnsiUpper(upper.data()), upper.data()) << "row " << i;
        EXPECT_EQ(AnsiLower(lower.data()), lower.data()) << "row " << i;
        EXPECT_EQ(upper, rows[i].upper) << "row " << i;
        EXPECT_EQ(lower, rows[i].lower) << "row " << i;
    }
}

TEST_F(TextTest, AnsiUpperOfASingleCharacterReturnsIt)
{
    // A pointer whose high word is zero is taken as a character, not an address: 0x61 goes in as
    // the pointer and 0x41 comes back as the result.
    const auto upper = [](unsigned ch) { return reinterpret_cast<uintptr_t>(AnsiUpper(reinterpret_cast<LPSTR>(ch))); };
    EXPECT_EQ(upper('a'), uintptr_t{'A'});
    EXPECT_EQ(upper(0xE4), uintptr_t{0xC4});
    // This pair breaks the usual distance of 0x20: 0xE4 - 0x20 is 0xC4, but 0xFF maps to 0x9F.
    EXPECT_EQ(upper(0xFF), uintptr_t{0x9F});
    EXPECT_EQ(upper('1'), uintptr_t{'1'});
    EXPECT_EQ(reinterpret_cast<uintptr_t>(AnsiLower(reinterpret_cast<LPSTR>(uintptr_t{0xC4}))), uintptr_t{0xE4});
}

struct CompareRow {
    const char* a;
    const char* b;
    int cmpi;  // sign of lstrcmpi
    int cmp;   // sign of lstrcmp
};

TEST_F(TextTest, ComparisonsWithAndWithoutCase)
{
    const CompareRow rows[] = {
        {"abc", "abc", 0, 0},
        {"abc", "ABC", 0, 1},
        {"Kennw\xF6rt", "KENNW\xD6RT", 0, 1},
        {"\xFF", "\x9F", 0, 1},
        {"a", "b", -1, -1},
        {"b", "A", 1, 1},
        {"ab", "abc", -1, -1},
        {"", "", 0, 0},
        {"", "a", -1, -1},
        {"\xDF", "SS", 1, 1},  // ß stays ß, above every ASCII letter
        {"\xE4", "z", 1, 1},   // bytes compare unsigned
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(Sign(lstrcmpi(rows[i].a, rows[i].b)), rows[i].cmpi) << "row " << i;
        // Swapping the operands must flip the sign, and 0 stays 0.
        EXPECT_EQ(Sign(lstrcmpi(rows[i].b, rows[i].a)), -rows[i].cmpi) << "row " << i;
        EXPECT_EQ(Sign(lstrcmp(rows[i].a, rows[i].b)), rows[i].cmp) << "row " << i;
    }
}

TEST_F(TextTest, LengthAndCopy)
{
    EXPECT_EQ(lstrlen(""), 0);
    EXPECT_EQ(lstrlen("Kennw\xF6rt"), 8);
    EXPECT_EQ(lstrlen(nullptr), 0);
    // Fifteen x and the NUL fill the array. The copied word takes indexes 0 to 4 and its NUL index
    // 5, so index 6 is the first byte that must survive.
    char buffer[16] = "xxxxxxxxxxxxxxx";
    EXPECT_EQ(lstrcpy(buffer, "\xC4rger"), buffer);
    EXPECT_STREQ(buffer, "\xC4rger");
    EXPECT_EQ(buffer[6], 'x');
}

struct FormatRow {
    const char* expected;
    // Holds the whole call, since the arguments differ in number and type from row to row.
    std::function<INT(LPSTR)> format;
};

TEST_F(TextTest, WsprintfFormats)
{
    // Without the l modifier an argument counts as 16 bits: 70000 - 65536 prints as 4464, and
    // 65535 under %d as -1.
    const FormatRow rows[] = {
        {"7", [](LPSTR b) { return wsprintf(b, "%u", 7); }},
        {"65535", [](LPSTR b) { return wsprintf(b, "%u", -1); }},
        {"4464", [](LPSTR b) { return wsprintf(b, "%u", 70000); }},
        {"-1", [](LPSTR b) { return wsprintf(b, "%d", 65535); }},
        {"-32768 32767", [](LPSTR b) { return wsprintf(b, "%i %d", -32768, 32767); }},
        {"[   42|42   |00042]", [](LPSTR b) { return wsprintf(b, "[%5u|%-5u|%05u]", 42, 42, 42); }},
        {"-0042|  -42|-42  ", [](LPSTR b) { return wsprintf(b, "%05d|%5d|%-5d", -42, -42, -42); }},
        {"beef BEEF 000a ffff", [](LPSTR b) { return wsprintf(b, "%x %X %04x %x", 0xBEEF, 0xBEEF, 0xA, -1); }},
        {"4000000000", [](LPSTR b) { return wsprintf(b, "%lu", DWORD{4000000000u}); }},
        {"-70000 123456", [](LPSTR b) { return wsprintf(b, "%ld %li", LONG{-70000}, LONG{123456}); }},
        {"12345678 0000abcd", [](LPSTR b) { return wsprintf(b, "%lx %08lx", DWORD{0x12345678}, DWORD{0xABCD}); }},
        {"ab|      ab|ab      |", [](LPSTR b) { return wsprintf(b, "%s|%8s|%-8s|", "ab", "ab", "ab"); }},
        {"H\xE4 ", [](LPSTR b) { return wsprintf(b, "%c%c%c", 'H', 0xE4, ' '); }},
        {"100% sicher", [](LPSTR b) { return wsprintf(b, "100%% %s", "sicher"); }},
        {"", [](LPSTR b) { return wsprintf(b, ""); }},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        char buffer[64];
        EXPECT_EQ(rows[i].format(buffer), lstrlen(rows[i].expected)) << "row " << i;
        EXPECT_STREQ(buffer, rows[i].expected) << "row " << i;
    }
}

TEST_F(TextTest, WsprintfFillsAtMost1024BytesWithItsNul)
{
    // Unlimited output would need 2002 bytes, which still fits the buffer, so a missing limit
    // shows as a failed check and not as an overrun. With the limit the NUL sits at index 1023.
    const std::string long_text(2000, 'k');
    char buffer[2100];
    std::fill(std::begin(buffer), std::end(buffer), 'Z');
    EXPECT_EQ(wsprintf(buffer, "%s%u", long_text.c_str(), 5), 1023);
    EXPECT_EQ(std::string(buffer), std::string(1023, 'k'));
    EXPECT_EQ(buffer[1024], 'Z');
}

}  // namespace
}  // namespace kernel_test
