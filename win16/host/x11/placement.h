#pragma once
// Where a new top-level window of ours opens on a desktop of one or more monitors: centred on its
// owner when it has one, else on the monitor under the pointer, and kept wholly on that monitor
// where it fits (never straddling a seam, never at 0,0 of a root that spans several monitors).
#include <optional>
#include <vector>

#include "win16/types.h"

namespace win16::host {

// monitors: the rectangles of the root's monitors (the whole root when there is no list).
POINT PlaceNewWindow(int width, int height, const std::optional<RECT>& owner, POINT pointer, const std::vector<RECT>& monitors);

}  // namespace win16::host
