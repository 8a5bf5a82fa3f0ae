#pragma once
// Mouse input on the frame of the platform's own windows: the system-menu box opens the system
// menu, the caption drags the window.
#include "win16/user.h"

namespace win16::user {

// The system command for opening the system menu from the mouse.
inline constexpr UINT kMouseMenuCommand = 0xF090;

// Handles a mouse message (client coordinates) that falls on the frame or belongs to a caption drag;
// true when it did.
bool HandleFrameMouse(HWND hwnd, UINT msg, LPARAM lParam);
// The default of the system commands of the frame: the system menu, Move and Close. True when
// handled.
bool HandleFrameCommand(HWND hwnd, WPARAM command, LPARAM lParam);

// For a window that is being destroyed.
void ForgetFrameInput(HWND hwnd);
void ResetFrameInput();

}  // namespace win16::user
