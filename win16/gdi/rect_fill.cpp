// The rectangle fills that USER names but that are pure drawing.
#include "win16/gdi/blit.h"
#include "win16/gdi/gdi_objects.h"
#include "win16/gdi/raster_op.h"
#include "win16/user.h"
#include "win16/gdi/system_colours.h"

namespace win16::gdi {

namespace {

constexpr HBRUSH kLastSystemColourBrush = COLOR_BTNHIGHLIGHT + 1;

// The colour a brush argument paints: a brush handle, or (HBRUSH)(COLOR_x + 1) for a system colour.
// nullopt for a hollow brush or a handle that is neither.
std::optional<COLORREF> PaintColour(HBRUSH hbr, bool& known)
{
    known = true;
    if (hbr >= 1 && hbr <= kLastSystemColourBrush)
        return SystemColour(hbr - 1);
    if (const Brush* brush = FindBrush(hbr))
        return brush->hollow ? std::nullopt : std::optional<COLORREF>(brush->colour);
    known = false;
    return std::nullopt;
}

bool FillLogical(HDC hdc, int left, int top, int right, int bottom, COLORREF colour)
{
    return Blit(hdc, DeviceBox(hdc, left, top, right, bottom), 0, {}, RopIndex(PATCOPY), colour);
}

}  // namespace

}  // namespace win16::gdi

using namespace win16::gdi;

INT FillRect(HDC hdc, const RECT* lprc, HBRUSH hbr)
{
    bool known = false;
    const std::optional<COLORREF> colour = PaintColour(hbr, known);
    if (lprc == nullptr || !known)
        return FALSE;
    if (!colour)
        return TRUE;
    return FillLogical(hdc, lprc->left, lprc->top, lprc->right, lprc->bottom, *colour) ? TRUE : FALSE;
}

void InvertRect(HDC hdc, const RECT* lprc)
{
    if (lprc == nullptr)
        return;
    Blit(hdc, DeviceBox(hdc, lprc->left, lprc->top, lprc->right, lprc->bottom), 0, {}, RopIndex(DSTINVERT));
}

INT FrameRect(HDC hdc, const RECT* lprc, HBRUSH hbr)
{
    bool known = false;
    const std::optional<COLORREF> colour = PaintColour(hbr, known);
    if (lprc == nullptr || !known)
        return FALSE;
    if (!colour || lprc->right <= lprc->left || lprc->bottom <= lprc->top)
        return TRUE;
    const int l = lprc->left, t = lprc->top, r = lprc->right, b = lprc->bottom;
    FillLogical(hdc, l, t, r, t + 1, *colour);
    FillLogical(hdc, l, b - 1, r, b, *colour);
    FillLogical(hdc, l, t, l + 1, b, *colour);
    FillLogical(hdc, r - 1, t, r, b, *colour);
    return TRUE;
}
