#pragma once
// Dialog units: a quarter of the dialog font's average letter width across, an eighth of its
// height down.
#include "win16/gdi.h"
#include "win16/user.h"

namespace win16::user {

struct DialogBaseUnits {
    int x = 8;
    int y = 16;

    int ToPixelsX(int units) const { return units * x / 4; }
    int ToPixelsY(int units) const { return units * y / 8; }
    RECT ToPixels(int left, int top, int width, int height) const;
};

// The base units of a font (the system font for 0).
DialogBaseUnits BaseUnitsOf(HFONT font);
// The font a template names, at its point size on the 96-dpi screen; 0 when it cannot be made.
HFONT CreateDialogFont(int point_size, LPCSTR face, int weight = FW_NORMAL);

}  // namespace win16::user
