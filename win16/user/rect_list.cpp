/*
 * Does the arithmetic on areas kept as lists of rectangles. Right and bottom edges are exclusive,
 * and empty results are left out, so lists whose rectangles do not overlap stay that way through
 * Intersect, Subtract and Include.
 */
#include "win16/user/rect_list.h"

#include <algorithm>

namespace win16::user {

bool IsEmptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT IntersectOf(const RECT& a, const RECT& b)
{
    const RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    // Each empty result becomes all zeros, so no inverted rectangle gets out.
    return IsEmptyRect(r) ? RECT{} : r;
}

RECT OffsetOf(const RECT& r, int dx, int dy)
{
    return RECT{static_cast<INT>(r.left + dx), static_cast<INT>(r.top + dy), static_cast<INT>(r.right + dx),
                static_cast<INT>(r.bottom + dy)};
}

RectList Intersect(const RectList& area, const RECT& clip)
{
    RectList out;
    for (const RECT& r : area) {
        const RECT part = IntersectOf(r, clip);
        if (!IsEmptyRect(part))
            out.push_back(part);
    }
    return out;
}

// Cuts each rectangle into at most four pieces: 0,0 to 10,10 without 3,4 to 6,8 leaves 0,0 to
// 10,4, then 0,8 to 10,10, then 0,4 to 3,8 and 6,4 to 10,8.
RectList Subtract(const RectList& area, const RECT& hole)
{
    RectList out;
    for (const RECT& r : area) {
        const RECT cut = IntersectOf(r, hole);
        if (IsEmptyRect(cut)) {
            out.push_back(r);
            continue;
        }
        // Bands above and below the hole span the full width; the sides fill the hole's rows.
        if (r.top < cut.top)
            out.push_back(RECT{r.left, r.top, r.right, cut.top});
        if (cut.bottom < r.bottom)
            out.push_back(RECT{r.left, cut.bottom, r.right, r.bottom});
        if (r.left < cut.left)
            out.push_back(RECT{r.left, cut.top, cut.left, cut.bottom});
        if (cut.right < r.right)
            out.push_back(RECT{cut.right, cut.top, r.right, cut.bottom});
    }
    return out;
}

void Include(RectList& area, const RECT& r)
{
    if (IsEmptyRect(r))
        return;
    // Only what the area lacks is appended: with 0,0 to 10,10 present, adding 5,0 to 15,10 appends
    // 10,0 to 15,10.
    RectList pieces{r};
    for (const RECT& existing : area)
        pieces = Subtract(pieces, existing);
    area.insert(area.end(), pieces.begin(), pieces.end());
}

RECT BoundsOf(const RectList& area)
{
    // Stays all zeros when the area has no rectangle that is not empty.
    RECT bounds{};
    bool first = true;
    for (const RECT& r : area) {
        if (IsEmptyRect(r))
            continue;
        if (first) {
            bounds = r;
            first = false;
            continue;
        }
        bounds.left = std::min(bounds.left, r.left);
        bounds.top = std::min(bounds.top, r.top);
        bounds.right = std::max(bounds.right, r.right);
        bounds.bottom = std::max(bounds.bottom, r.bottom);
    }
    return bounds;
}

}  // namespace win16::user
