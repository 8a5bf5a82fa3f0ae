#pragma once
// A DC's mapping from logical to device coordinates: device = (logical - window origin) *
// viewport extent / window extent + viewport origin, per axis.
#include "win16/gdi.h"

namespace win16::gdi {

struct Point {
    int x = 0;
    int y = 0;
};

// a * b / c rounded to the nearest integer, halves away from zero.
int MulDivRound(int a, int b, int c);

struct Mapping {
    int mode = MM_TEXT;
    Point window_org;
    Point window_ext{1, 1};
    Point viewport_org;
    Point viewport_ext{1, 1};

    bool Scalable() const { return mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC; }

    // Equal extents (always so in MM_TEXT) scale by exactly 1.
    int ToDeviceX(int x) const { return Scaled(x - window_org.x, viewport_ext.x, window_ext.x) + viewport_org.x; }
    int ToDeviceY(int y) const { return Scaled(y - window_org.y, viewport_ext.y, window_ext.y) + viewport_org.y; }
    Point ToDevice(Point p) const { return {ToDeviceX(p.x), ToDeviceY(p.y)}; }
    Point ToLogical(Point p) const
    {
        return {Scaled(p.x - viewport_org.x, window_ext.x, viewport_ext.x) + window_org.x,
                Scaled(p.y - viewport_org.y, window_ext.y, viewport_ext.y) + window_org.y};
    }
    // Lengths, without origins and sign.
    int LengthToDeviceX(int length) const;
    int LengthToDeviceY(int length) const;
    int LengthToLogicalX(int length) const;
    int LengthToLogicalY(int length) const;

    // Keeps one unit the same size on both axes, as MM_ISOTROPIC requires, by shrinking the
    // viewport extent of the axis that would be stretched more.
    void ConstrainIsotropic();

private:
    static int Scaled(int a, int b, int c) { return b == c && c != 0 ? a : MulDivRound(a, b, c); }
};

}  // namespace win16::gdi
