#pragma once
// What a desktop's window manager does to the platform's top-level windows when each is a window
// of the desktop, delivered like input: moved, closed from outside, given the keyboard focus or
// denied it, a popup taken down. Each returns whether the platform changed, so the host's wait ends. Part of the host
// interface; USER implements it.
#include "win16/types.h"

namespace win16::host {

// The manager put the window at x, y of the screen (its frame, which is ours).
bool WindowMovedByManager(HWND hwnd, int x, int y);
// The manager's close (its close button, the taskbar, its own Alt+F4): the system menu's Close.
// A window kept disabled by a modal dialog does not close; the dialog comes forward instead.
bool CloseRequested(HWND hwnd);
// The manager gave the window the keyboard focus: it becomes the active window. A window kept
// disabled by a modal dialog passes the activation to that dialog. Returns the window now active
// (0 when none could be), which the host shows focused.
HWND FocusArrived(HWND hwnd);
// The focus went to another program's window: ours is no longer active.
bool FocusLeft();
// The manager took down a popup of ours that held the pointer (a click outside our windows): the
// menu it shows ends, as a click elsewhere ends it.
bool PopupDismissed(HWND hwnd);

}  // namespace win16::host
