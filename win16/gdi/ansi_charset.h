#pragma once
// The platform's 8-bit texts are Windows-1252; glyphs are looked up by Unicode code point.
#include "win16/types.h"

namespace win16::gdi {

// Code points for 0x80..0x9F come from the code page's own table; the five bytes it leaves
// undefined keep their C1 value. Every other byte is the same as in Latin-1.
char32_t UnicodeOfAnsi(BYTE ch);

}  // namespace win16::gdi
