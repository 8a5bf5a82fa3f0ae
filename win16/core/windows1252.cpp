/*
 * Converts text between UTF-8 and Windows-1252 one character at a time, with a Unicode code point
 * as the middle step. Towards Windows-1252 a sequence is decoded strictly and then looked up
 * backwards in the table, and the first failure ends the whole conversion. Towards UTF-8 nothing
 * fails, because an undefined byte gets a replacement character. Both directions read the same
 * 32-entry table, so they agree on 0x80..0x9F.
 */
#include "win16/core/windows1252.h"

#include <array>
#include <cstdio>

namespace win16 {

namespace {

// 0x80..0x9F: the code page puts typographic characters where ISO 8859-1 has C1 controls; the
// five holes (0 here) are undefined. Every other byte is the same as in Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88..8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98..9F
};

// Decodes the character at utf8[pos] and advances pos past it; nothing when the sequence is
// malformed (bad lead or continuation byte, cut short, overlong, a surrogate, past U+10FFFF).
std::optional<char32_t> DecodeUtf8(std::string_view utf8, size_t& pos)
{
    // pos must lie inside the text, as this byte is read unchecked. pos moves on success alone, so
    // a failed call leaves it at the start of the bad sequence.
    const auto lead = static_cast<unsigned char>(utf8[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    size_t length = 0;
    char32_t value = 0;
    // 0xC0 and 0xC1 could start nothing but overlong forms of ASCII. Refusing them here is why the
    // overlong test below needs just lengths 3 and 4.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
    } else {
        return std::nullopt;
    }
    // Must come before the loop, which reads the continuation bytes without looking at the size.
    if (pos + length > utf8.size())
        return std::nullopt;
    for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(utf8[pos + k]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
    if (overlong || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    pos += length;
    return value;
}

}  // namespace

std::optional<char32_t> CodePointFromWindows1252(unsigned char byte)
{
    if (byte < 0x80 || byte > 0x9F)
        return byte;
    if (const char32_t code_point = kHighControls[byte - 0x80]; code_point != 0)
        return code_point;
    return std::nullopt;
}

std::optional<unsigned char> Windows1252FromCodePoint(char32_t code_point)
{
    // 0x80..0x9F is left out, so a C1 control falls through to the table and is refused.
    if (code_point < 0x80 || (code_point >= 0xA0 && code_point <= 0xFF))
        return static_cast<unsigned char>(code_point);
    // The index gives the byte back: U+2122 sits at index 25, so it becomes 0x99.
    for (size_t k = 0; k < kHighControls.size(); ++k) {
        if (kHighControls[k] != 0 && kHighControls[k] == code_point)
            return static_cast<unsigned char>(0x80 + k);
    }
    return std::nullopt;
}

std::optional<std::string> Windows1252FromUtf8(std::string_view utf8, Windows1252Problem* problem)
{
    std::string out;
    out.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) {
        const size_t start = pos;
        const auto code_point = DecodeUtf8(utf8, pos);
        const auto byte = code_point ? Windows1252FromCodePoint(*code_point) : std::nullopt;
        if (!byte) {
            // start is reported because pos has already moved past a well-formed character that
            // the code page lacks. An empty code_point marks the malformed case.
            if (problem)
                *problem = {start, code_point};
            return std::nullopt;
        }
        out.push_back(static_cast<char>(*byte));
    }
    return out;
}

std::string Utf8FromWindows1252(std::string_view text)
{
    std::string out;
    out.reserve(text.size() * 2);
    for (const char c : text) {
        // No result exceeds 0xFFFF, so three bytes are the longest form needed. 0xE9 becomes C3
        // A9, and 0x80 becomes E2 82 AC.
        const char32_t code_point = CodePointFromWindows1252(static_cast<unsigned char>(c)).value_or(0xFFFD);
        if (code_point < 0x80) {
            out.push_back(static_cast<char>(code_point));
        } else if (code_point < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code_point >> 6)));
            out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (code_point >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
        }
    }
    return out;
}

std::string CodePointName(char32_t code_point)
{
    char name[16];
    // Shorter values are padded to four digits and longer ones written in full; even eight digits
    // fit the buffer.
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code_point));
    return name;
}

}  // namespace win16
