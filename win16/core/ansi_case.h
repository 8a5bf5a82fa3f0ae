#pragma once
// Letter case in the Windows ANSI character set (code page 1252), shared by the text helpers,
// resource, class and font names and profile section and key matching.
#include <string_view>

namespace win16 {

char AnsiUpperChar(char ch);
char AnsiLowerChar(char ch);
// Compares by upper-cased bytes: negative, zero or positive.
int CompareNoCase(std::string_view a, std::string_view b);
inline bool EqualNoCase(std::string_view a, std::string_view b) { return CompareNoCase(a, b) == 0; }

}  // namespace win16
