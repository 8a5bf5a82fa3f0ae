#include "win16/user/dialogs/dialog_units.h"

#include "win16/user/classic_painter.h"

namespace win16::user {

RECT DialogBaseUnits::ToPixels(int left, int top, int width, int height) const
{
    const int x0 = ToPixelsX(left);
    const int y0 = ToPixelsY(top);
    return RECT{static_cast<INT>(x0), static_cast<INT>(y0), static_cast<INT>(x0 + ToPixelsX(width)),
                static_cast<INT>(y0 + ToPixelsY(height))};
}

DialogBaseUnits BaseUnitsOf(HFONT font)
{
    DialogBaseUnits units;
    const HDC hdc = GetDC(0);
    if (hdc == 0)
        return units;
    {
        const classic::Selection selection(hdc, font != 0 ? font : GetStockObject(SYSTEM_FONT));
        // The average is taken over the letters, as the platform does, rather than from the font's
        // own figure: a template laid out for the platform's bitmap fonts then still fits its texts
        // in the substitute font.
        static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
        TEXTMETRIC tm{};
        const DWORD extent = GetTextExtent(hdc, kLetters, 52);
        if (GetTextMetrics(hdc, &tm) && tm.tmHeight > 0) {
            const int letters = LOWORD(extent);
            units.x = letters > 0 ? (letters / 26 + 1) / 2 : tm.tmAveCharWidth;
            units.y = tm.tmHeight;
        }
    }
    ReleaseDC(0, hdc);
    return units;
}

HFONT CreateDialogFont(int point_size, LPCSTR face, int weight)
{
    // The pixel height of point_size at 96 dots per inch, rounded as MulDiv rounds.
    const int pixels = (point_size * 96 + 36) / 72;
    return CreateFont(static_cast<INT>(-pixels), 0, 0, 0, static_cast<INT>(weight), 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                      VARIABLE_PITCH | FF_SWISS, face);
}

}  // namespace win16::user
