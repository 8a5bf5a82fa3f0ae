#pragma once
// A rectangle in full-width integers, for device and surface coordinates, where logical values
// mapped through a DC can leave the 16-bit range of RECT.
#include <algorithm>

#include "win16/types.h"

namespace win16::gdi {

struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static Box Of(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
    static Box Sized(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }

    RECT ToRect() const
    {
        return {static_cast<INT>(left), static_cast<INT>(top), static_cast<INT>(right), static_cast<INT>(bottom)};
    }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Empty() const { return right <= left || bottom <= top; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }

    Box Intersect(const Box& o) const
    {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    }
    Box Union(const Box& o) const
    {
        if (Empty())
            return o;
        if (o.Empty())
            return *this;
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
    }
    Box Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    // The same area with left <= right and top <= bottom.
    Box Normalized() const
    {
        return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    }
};

}  // namespace win16::gdi
