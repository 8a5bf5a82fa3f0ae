#pragma once
// Which window a point on the screen is over, and which part of it. The windows there are asked
// with WM_NCHITTEST from the top of the z-order down, a window's children before the window itself;
// one answering HTTRANSPARENT leaves the point to the siblings below it.
#include "win16/types.h"

namespace win16::user {

struct Hit {
    HWND hwnd = 0;       // 0: the point is over no window (the desktop)
    INT code = 0;        // HTNOWHERE for the desktop
    bool refused = false;  // hwnd is disabled: it only chooses the cursor (HTERROR) and takes no input
};

Hit HitTest(POINT screen);

}  // namespace win16::user
