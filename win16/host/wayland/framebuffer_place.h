#pragma once
// Where a new window of ours lies on the framebuffer when the compositor places the windows and
// never says where. Each surface shows its window's part of the framebuffer, which holds only the
// upper of two overlapping windows: a window over another would show in it and take its clicks
// there. So a new window goes where no other is: where the platform put it when that is clear,
// else the first clear place beside or below another one; where the platform put it when the
// screen has no room.
#include <vector>

#include "win16/types.h"

namespace win16::host {

POINT ClearPlaceFor(const RECT& wanted, const std::vector<RECT>& taken, int screen_width, int screen_height);

}  // namespace win16::host
