/*
 * Gathers rectangles awaiting repaint; a requested erase sticks until the region is emptied.
 */
#include "win16/user/update_region.h"

namespace win16::user {

void UpdateRegion::Add(const RECT& r, bool erase)
{
    if (IsEmptyRect(r))
        return;
    Include(rects_, r);
    // A seventeenth piece collapses the list into one rectangle, which may include area nobody
    // added.
    if (rects_.size() > kMaxPieces)
        rects_ = RectList{BoundsOf(rects_)};
    erase_ = erase_ || erase;
}

void UpdateRegion::Remove(const RECT& r)
{
    rects_ = Subtract(rects_, r);
    if (rects_.empty())
        erase_ = false;
}

void UpdateRegion::Clear()
{
    rects_.clear();
    erase_ = false;
}

}  // namespace win16::user
