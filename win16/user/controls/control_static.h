#pragma once
// The STATIC class: labels (left, centred, right, word-wrapped, '&' underlines), icons and plain
// rectangles and frames.
#include "win16/user.h"

namespace win16::user::controls {

LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void ForgetStatics();

}  // namespace win16::user::controls
