#pragma once
// Damage as hosts gather it: the bounding box of changed rectangles, any of which may be empty.
#include <algorithm>

#include "win16/types.h"

namespace win16::host {

inline bool NoArea(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

inline RECT Bounding(const RECT& a, const RECT& b)
{
    if (NoArea(a))
        return b;
    if (NoArea(b))
        return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// Empty when they do not meet.
inline RECT Overlap(const RECT& a, const RECT& b)
{
    const RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    return NoArea(r) ? RECT{} : r;
}

}  // namespace win16::host
