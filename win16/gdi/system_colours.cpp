/*
 * Answers a colour index from a constant table, so the result does not change while the program
 * runs.
 */
#include "win16/gdi/system_colours.h"

#include <array>

#include "win16/user.h"

namespace win16::gdi {

namespace {

// Position is the index, so rows cannot be reordered. The array size makes the compiler reject a
// surplus row, but a missing one would silently leave black at the end.
constexpr std::array<COLORREF, COLOR_BTNHIGHLIGHT + 1> kDefaultScheme = {
    RGB(0xC0, 0xC0, 0xC0),  // COLOR_SCROLLBAR
    RGB(0xC0, 0xC0, 0xC0),  // COLOR_BACKGROUND
    RGB(0x00, 0x00, 0x80),  // COLOR_ACTIVECAPTION
    RGB(0xFF, 0xFF, 0xFF),  // COLOR_INACTIVECAPTION
    RGB(0xFF, 0xFF, 0xFF),  // COLOR_MENU
    RGB(0xFF, 0xFF, 0xFF),  // COLOR_WINDOW
    RGB(0x00, 0x00, 0x00),  // COLOR_WINDOWFRAME
    RGB(0x00, 0x00, 0x00),  // COLOR_MENUTEXT
    RGB(0x00, 0x00, 0x00),  // COLOR_WINDOWTEXT
    RGB(0xFF, 0xFF, 0xFF),  // COLOR_CAPTIONTEXT
    RGB(0xC0, 0xC0, 0xC0),  // COLOR_ACTIVEBORDER
    RGB(0xC0, 0xC0, 0xC0),  // COLOR_INACTIVEBORDER
    RGB(0xFF, 0xFF, 0xFF),  // COLOR_APPWORKSPACE
    RGB(0x00, 0x00, 0x80),  // COLOR_HIGHLIGHT
    RGB(0xFF, 0xFF, 0xFF),  // COLOR_HIGHLIGHTTEXT
    RGB(0xC0, 0xC0, 0xC0),  // COLOR_BTNFACE
    RGB(0x80, 0x80, 0x80),  // COLOR_BTNSHADOW
    RGB(0x80, 0x80, 0x80),  // COLOR_GRAYTEXT
    RGB(0x00, 0x00, 0x00),  // COLOR_BTNTEXT
    RGB(0x00, 0x00, 0x00),  // COLOR_INACTIVECAPTIONTEXT
    RGB(0xFF, 0xFF, 0xFF),  // COLOR_BTNHIGHLIGHT
};

}  // namespace

COLORREF SystemColour(int index)
{
    // Tested while still signed: a negative index cast to size_t would become a huge one. The 0
    // returned is also black, a real entry.
    if (index < 0 || index >= static_cast<int>(kDefaultScheme.size()))
        return 0;
    return kDefaultScheme[static_cast<size_t>(index)];
}

}  // namespace win16::gdi
