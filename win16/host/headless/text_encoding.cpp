#include "win16/host/headless/text_encoding.h"

#include <array>
#include <cstdio>

namespace win16::host {

namespace {

// 0x80..0x9F: the code page puts typographic characters where ISO 8859-1 has C1 controls; the
// five holes (0 here) are undefined.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

std::string Describe(char32_t code_point)
{
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code_point));
    return text;
}

// Decodes one character at position i, advancing i; throws on malformed input.
char32_t DecodeOne(std::string_view utf8, size_t& i)
{
    const auto lead = static_cast<unsigned char>(utf8[i]);
    int length = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
    } else {
        throw EncodingError("malformed UTF-8 at byte " + std::to_string(i + 1));
    }
    if (i + length > utf8.size())
        throw EncodingError("malformed UTF-8 at byte " + std::to_string(i + 1));
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(utf8[i + k]);
        if ((next & 0xC0) != 0x80)
            throw EncodingError("malformed UTF-8 at byte " + std::to_string(i + 1));
        value = (value << 6) | (next & 0x3F);
    }
    const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
    if (overlong || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        throw EncodingError("malformed UTF-8 at byte " + std::to_string(i + 1));
    i += length;
    return value;
}

}  // namespace

std::optional<unsigned char> Windows1252FromCodePoint(char32_t code_point)
{
    if (code_point < 0x80 || (code_point >= 0xA0 && code_point <= 0xFF))
        return static_cast<unsigned char>(code_point);
    for (size_t k = 0; k < kHighControls.size(); ++k) {
        if (kHighControls[k] != 0 && kHighControls[k] == code_point)
            return static_cast<unsigned char>(0x80 + k);
    }
    return std::nullopt;
}

std::string Utf8ToWindows1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const char32_t code_point = DecodeOne(utf8, i);
        const auto byte = Windows1252FromCodePoint(code_point);
        if (!byte)
            throw EncodingError("character " + Describe(code_point) + " is not in Windows-1252");
        out.push_back(static_cast<char>(*byte));
    }
    return out;
}

}  // namespace win16::host
