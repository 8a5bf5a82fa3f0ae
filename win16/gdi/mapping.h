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

    int ToDeviceX(int x) const { return MulDivRound(x - window_org.x, viewport_ext.x, window_ext.x) + viewport_org.x; }
    int ToDeviceY(int y) const { return MulDivRound(y - window_org.y, viewport_ext.y, window_ext.y) + viewport_org.y; }
    Point ToDevice(Point p) const { return {ToDeviceX(p.x), ToDeviceY(p.y)}; }
    Point ToLogical(Point p) const
    {
        return {MulDivRound(p.x - viewport_org.x, window_ext.x, viewport_ext.x) + window_org.x,
                MulDivRound(p.y - viewport_org.y, window_ext.y, viewport_ext.y) + window_org.y};
    }
    // Lengths, without origins and sign.
    int LengthToDeviceX(int length) const;
    int LengthToDeviceY(int length) const;
    int LengthToLogicalX(int length) const;
    int LengthToLogicalY(int length) const;

    // Keeps one unit the same size on both axes, as MM_ISOTROPIC requires, by shrinking the
    // viewport extent of the axis that would be stretched more.
    void ConstrainIsotropic();
};

}  // namespace win16::gdi
