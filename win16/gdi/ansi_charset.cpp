/*
 * Gives the code point of a byte, or the byte itself where undefined.
 */
#include "win16/gdi/ansi_charset.h"

#include "win16/core/windows1252.h"

namespace win16::gdi {

char32_t UnicodeOfAnsi(BYTE ch) { return CodePointFromWindows1252(ch).value_or(ch); }

}  // namespace win16::gdi
