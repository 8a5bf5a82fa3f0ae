#pragma once
// The active window (a top-level window) and the focus window (it or one of its descendants), with
// the messages the platform sends when they change.
#include "win16/types.h"

namespace win16::user {

HWND ActiveWindow();
HWND FocusWindow();

// Makes hwnd (a top-level window, or 0 for none) the active window. The window losing activation
// may refuse with a 0 answer to WM_NCACTIVATE, unless forced. With give_focus the focus moves to
// the new window when its WM_ACTIVATE did not put it inside.
bool Activate(HWND hwnd, WORD state, bool forced = false, bool give_focus = true);
// Moves the focus without touching activation; returns the previous focus window.
HWND MoveFocus(HWND hwnd);
// A window about to be hidden, disabled or destroyed: activation passes on to its owner or the top
// window, and the focus and the capture leave it.
void WindowLeaving(HWND hwnd, bool keeps_activation = false);

void ResetActivation();

}  // namespace win16::user
