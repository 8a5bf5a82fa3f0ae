#pragma once
// Alt+Esc and Alt+Tab (SC_NEXTWINDOW, SC_PREVWINDOW with Shift): the activation moves among the
// top-level windows that could take it. Ctrl+Esc asks for the task list (SC_TASKLIST), which this
// platform has none of.
#include "win16/types.h"

namespace win16::user {

// The system command a key pressed with Alt stands for, or 0.
WPARAM SwitchCommandOfKey(WPARAM virtual_key, bool shift_down);
// Next: the active window goes to the bottom and the one below it takes over. Previous: the
// bottom one comes up. Nothing happens while no other window is visible and enabled.
void SwitchWindow(HWND from, bool previous);

}  // namespace win16::user
