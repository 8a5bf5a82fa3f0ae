#pragma once
// Where keyboard input goes. A key waits in the queue unaddressed and goes to the window that has
// the focus when the program takes it, or to the active window when none has; keys typed ahead of
// a Tab thus reach the field the Tab moved to.
#include "win16/types.h"

namespace win16::user {

// The window a key message taken now goes to; 0 when it would reach none (no focus and no active
// window, or a disabled one), and the key is dropped.
HWND KeyTarget();

}  // namespace win16::user
