/*
 * Holds the arithmetic of a DC's coordinate mapping and the calls that change or apply it. The
 * origin and extent setters go through ChangeMapping, which swaps one field of the DC's Mapping
 * and returns the old value, and DPtoLP and LPtoDP share MapPoints. In MM_ISOTROPIC, a mode change
 * or an accepted new value is followed by ConstrainIsotropic, which may shrink a viewport extent
 * so that both axes keep one scale.
 */
#include "win16/gdi/mapping.h"

#include <cstdint>
#include <cstdlib>

#include "win16/gdi/device_context.h"

namespace win16::gdi {

// Computes a * b / c rounded to nearest, halves away from zero: 7 * 1 / 2 gives (7 + 1) / 2 = 4,
// and -7 gives -4. The sign is set aside first because integer division truncates toward zero. A
// zero c gives 0.
int MulDivRound(int a, int b, int c)
{
    if (c == 0)
        return 0;
    // Widened before multiplying, since the product of two ints may not fit in an int.
    const int64_t num = static_cast<int64_t>(a) * b;
    const int64_t half = std::llabs(c) / 2;
    const bool negative = (num < 0) != (c < 0);
    const int64_t q = (std::llabs(num) + half) / std::llabs(c);
    return static_cast<int>(negative ? -q : q);
}

// Lengths lose their sign, so an axis flipped by a negative extent still gives a positive size: 5
// with extents -2 and 1 is 10. Small lengths can round to 0.
int Mapping::LengthToDeviceX(int length) const { return std::abs(MulDivRound(length, viewport_ext.x, window_ext.x)); }
int Mapping::LengthToDeviceY(int length) const { return std::abs(MulDivRound(length, viewport_ext.y, window_ext.y)); }
int Mapping::LengthToLogicalX(int length) const { return std::abs(MulDivRound(length, window_ext.x, viewport_ext.x)); }
int Mapping::LengthToLogicalY(int length) const { return std::abs(MulDivRound(length, window_ext.y, viewport_ext.y)); }

// Shrinks the viewport axis with the larger scale to match the other and keeps its sign. Window
// 200 x 100 with viewport 300 x 300 compares 30000 with 60000, so y is the larger and becomes 100
// * 300 / 200 = 150.
void Mapping::ConstrainIsotropic()
{
    if (window_ext.x == 0 || window_ext.y == 0 || viewport_ext.x == 0 || viewport_ext.y == 0)
        return;
    // Compare |vx / wx| with |vy / wy| without division.
    const int64_t sx = std::llabs(static_cast<int64_t>(viewport_ext.x) * window_ext.y);
    const int64_t sy = std::llabs(static_cast<int64_t>(viewport_ext.y) * window_ext.x);
    const auto sign = [](int v) { return v < 0 ? -1 : 1; };
    if (sx > sy)
        viewport_ext.x = sign(viewport_ext.x) * std::abs(MulDivRound(std::abs(window_ext.x), viewport_ext.y, window_ext.y));
    else if (sy > sx)
        viewport_ext.y = sign(viewport_ext.y) * std::abs(MulDivRound(std::abs(window_ext.y), viewport_ext.x, window_ext.x));
}

}  // namespace win16::gdi

using namespace win16::gdi;

namespace {

// The low word is x and the high word y, 16 bits each: (3, 5) packs to 0x00050003.
DWORD Packed(Point p) { return static_cast<DWORD>(MAKELONG(p.x, p.y)); }

// Sets one of the four mapping values and returns the old one packed, or 0 for an unknown DC.
template <typename Change>
DWORD ChangeMapping(HDC hdc, Point Mapping::*field, Point value, Change&& allowed)
{
    DeviceContext* dc = FindDC(hdc);
    if (dc == nullptr)
        return 0;
    Mapping& m = dc->mapping;
    const Point old = m.*field;
    // A refused change leaves the field alone, yet the caller still gets the current value back.
    if (allowed(m)) {
        m.*field = value;
        // A new window extent can therefore change the viewport extent as well.
        if (m.mode == MM_ISOTROPIC)
            m.ConstrainIsotropic();
    }
    return Packed(old);
}

bool Always(const Mapping&) { return true; }
// Extents are fixed in the modes that are not scalable; a zero extent would divide by zero.
auto ExtentAllowed(Point value)
{
    // The value is captured by copy, as the check runs later, inside ChangeMapping, once the DC is
    // known.
    return [value](const Mapping& m) { return m.Scalable() && value.x != 0 && value.y != 0; };
}

// Maps points in place, between logical and device coordinates.
BOOL MapPoints(HDC hdc, LPPOINT lppt, INT cPoints, Point (Mapping::*map)(Point) const)
{
    const DeviceContext* dc = FindDC(hdc);
    // A null array is accepted when there is nothing to map.
    if (dc == nullptr || (lppt == nullptr && cPoints > 0))
        return FALSE;
    for (INT i = 0; i < cPoints; ++i) {
        // Both coordinates are read before either is overwritten, because the result goes back
        // into the same element.
        const Point p = (dc->mapping.*map)({lppt[i].x, lppt[i].y});
        lppt[i] = {static_cast<INT>(p.x), static_cast<INT>(p.y)};
    }
    return TRUE;
}

}  // namespace

INT SetMapMode(HDC hdc, INT fnMapMode)
{
    DeviceContext* dc = FindDC(hdc);
    if (dc == nullptr || fnMapMode < MM_TEXT || fnMapMode > MM_ANISOTROPIC)
        return 0;
    Mapping& m = dc->mapping;
    const int old = m.mode;
    // The two scalable modes keep the extents already set, so coming from MM_TEXT they start at
    // 1:1. The origins are kept in every mode.
    if (fnMapMode != MM_ISOTROPIC && fnMapMode != MM_ANISOTROPIC) {
        // FIXME: the metric and English modes map like MM_TEXT (no y flip, one unit per pixel).
        m.window_ext = {1, 1};
        m.viewport_ext = {1, 1};
    }
    m.mode = fnMapMode;
    // Extents left over from MM_ANISOTROPIC may scale the axes differently, so they are evened out
    // as soon as the mode is set.
    if (m.mode == MM_ISOTROPIC)
        m.ConstrainIsotropic();
    return static_cast<INT>(old);
}

INT GetMapMode(HDC hdc)
{
    DeviceContext* dc = FindDC(hdc);
    return dc == nullptr ? 0 : static_cast<INT>(dc->mapping.mode);
}

DWORD SetViewportOrg(HDC hdc, INT nXOrigin, INT nYOrigin)
{
    return ChangeMapping(hdc, &Mapping::viewport_org, {nXOrigin, nYOrigin}, Always);
}

DWORD SetWindowOrg(HDC hdc, INT nXOrigin, INT nYOrigin)
{
    return ChangeMapping(hdc, &Mapping::window_org, {nXOrigin, nYOrigin}, Always);
}

DWORD SetViewportExt(HDC hdc, INT nXExtent, INT nYExtent)
{
    // The value is passed twice, once to be stored and once for the check that refuses zero
    // extents and fixed modes.
    return ChangeMapping(hdc, &Mapping::viewport_ext, {nXExtent, nYExtent}, ExtentAllowed({nXExtent, nYExtent}));
}

DWORD SetWindowExt(HDC hdc, INT nXExtent, INT nYExtent)
{
    return ChangeMapping(hdc, &Mapping::window_ext, {nXExtent, nYExtent}, ExtentAllowed({nXExtent, nYExtent}));
}

BOOL DPtoLP(HDC hdc, LPPOINT lppt, INT cPoints) { return MapPoints(hdc, lppt, cPoints, &Mapping::ToLogical); }

BOOL LPtoDP(HDC hdc, LPPOINT lppt, INT cPoints) { return MapPoints(hdc, lppt, cPoints, &Mapping::ToDevice); }
