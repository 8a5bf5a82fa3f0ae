#pragma once
// The non-client area in the Windows 3.x look, painted for every window with a frame: a modal frame
// (a thick band between black lines) or a thin black border, the caption bar in the active or
// inactive colours, and the system-menu box at its left.
#include "win16/user.h"
#include "win16/user/window_class.h"

namespace win16::user {

// The frame sizes of the dialog class: DS_MODALFRAME counts as a modal frame.
FrameInsets ClassicFrameInsets(DWORD style, DWORD ex_style);

// The painter USER calls for WM_NCPAINT, with a DC over the whole window.
void PaintClassicFrame(HWND hwnd, HDC window_dc, bool active);

enum class FramePart { Nowhere, Client, Caption, SystemMenuBox, Frame };
// The part of the window under a point on the screen.
FramePart HitFrame(HWND hwnd, POINT screen);
// The system-menu box on the screen; empty when the window has none.
RECT SystemMenuBoxRect(HWND hwnd);

}  // namespace win16::user
