#pragma once
// The SCROLLBAR class as a control (SB_CTL), horizontal or vertical. It tells its parent what the
// user asks for (WM_HSCROLL/WM_VSCROLL) and leaves moving the thumb to the parent.
#include "win16/user.h"

namespace win16::user::controls {

LRESULT ScrollBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void ForgetScrollBars();

}  // namespace win16::user::controls
