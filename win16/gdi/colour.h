#pragma once
// Colour values as the surfaces hold them: 0x00BBGGRR with the flag byte cleared.
#include "win16/types.h"

namespace win16::gdi {

inline constexpr COLORREF kBlack = 0x000000;
inline constexpr COLORREF kWhite = 0xFFFFFF;

constexpr COLORREF Rgb24(COLORREF c) { return c & 0xFFFFFF; }

// Where a colour lands on a monochrome surface: the nearer of black and white by brightness.
// (The blit conversions do not use this; they compare with the background colour.)
constexpr COLORREF ToMono(COLORREF c)
{
    const unsigned brightness = (GetRValue(c) * 299u + GetGValue(c) * 587u + GetBValue(c) * 114u) / 1000u;
    return brightness >= 128 ? kWhite : kBlack;
}

}  // namespace win16::gdi

namespace win16::gdi {

// The sixteen colours of the standard VGA palette in their index order.
inline constexpr COLORREF kStandardColours[16] = {
    RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
    RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
    RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255),
};

}  // namespace win16::gdi
