/*
 * Maps case byte by byte with fixed code page 1252 rules, independent of the C locale, and
 * compares texts through the upper-case mapping.
 */
#include "win16/core/ansi_case.h"

namespace win16 {

char AnsiUpperChar(char ch)
{
    const auto b = static_cast<unsigned char>(ch);
    if (b >= 'a' && b <= 'z')
        return static_cast<char>(b - 0x20);
    // 0xF7 is the division sign; 0xDF (sharp s) and 0xB5 (micro) have no capital in this set.
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7)
        return static_cast<char>(b - 0x20);
    // These pairs do not lie 0x20 apart like the rest, so each is listed.
    switch (b) {
    case 0x9A: return static_cast<char>(0x8A);
    case 0x9C: return static_cast<char>(0x8C);
    case 0x9E: return static_cast<char>(0x8E);
    case 0xFF: return static_cast<char>(0x9F);
    default: return ch;
    }
}

char AnsiLowerChar(char ch)
{
    const auto b = static_cast<unsigned char>(ch);
    if (b >= 'A' && b <= 'Z')
        return static_cast<char>(b + 0x20);
    // 0xD7 is the multiplication sign; 0xDF falls outside the range because it is already a small
    // letter.
    if (b >= 0xC0 && b <= 0xDE && b != 0xD7)
        return static_cast<char>(b + 0x20);
    switch (b) {
    case 0x8A: return static_cast<char>(0x9A);
    case 0x8C: return static_cast<char>(0x9C);
    case 0x8E: return static_cast<char>(0x9E);
    case 0x9F: return static_cast<char>(0xFF);
    default: return ch;
    }
}

int CompareNoCase(std::string_view a, std::string_view b)
{
    const size_t common = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < common; ++i) {
        // Unsigned, so accented capitals such as 0xC9 sort after Z and not before A.
        const auto ua = static_cast<unsigned char>(AnsiUpperChar(a[i]));
        const auto ub = static_cast<unsigned char>(AnsiUpperChar(b[i]));
        if (ua != ub)
            return ua < ub ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    // With an equal common part the shorter text comes first: "Arial" before "Arial Bold".
    return a.size() < b.size() ? -1 : 1;
}

}  // namespace win16
