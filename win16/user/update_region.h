#pragma once
// The part of a window's client area waiting for WM_PAINT, and whether its background must be
// erased first. Kept as disjoint rectangles; past a handful it becomes their bounding rectangle.
#include "win16/user/rect_list.h"

namespace win16::user {

class UpdateRegion {
public:
    void Add(const RECT& r, bool erase);
    void Remove(const RECT& r);
    void Clear();

    bool Empty() const { return rects_.empty(); }
    bool Erase() const { return erase_; }
    const RectList& Rects() const { return rects_; }

private:
    static constexpr size_t kMaxPieces = 16;

    RectList rects_;
    bool erase_ = false;
};

}  // namespace win16::user
