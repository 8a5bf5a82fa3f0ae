#pragma once
// Areas as lists of non-overlapping rectangles: visible regions, update regions, uncovered areas.
#include <vector>

#include "win16/types.h"

namespace win16::user {

using RectList = std::vector<RECT>;

bool IsEmptyRect(const RECT& r);
RECT IntersectOf(const RECT& a, const RECT& b);
RECT OffsetOf(const RECT& r, int dx, int dy);

// The parts of area inside clip.
RectList Intersect(const RectList& area, const RECT& clip);
// The parts of area outside hole.
RectList Subtract(const RectList& area, const RECT& hole);
// Adds r to area, keeping the pieces disjoint.
void Include(RectList& area, const RECT& r);
RECT BoundsOf(const RectList& area);

}  // namespace win16::user
