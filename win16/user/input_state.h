#pragma once
// The state input leaves behind: where the pointer is, which keys and buttons are down (and the
// toggles), which window has the mouse captured, and the last press for double clicks.
#include <cstdint>

#include "win16/types.h"

namespace win16::user {

POINT CursorPosition();
// Moves the pointer, clamped to the screen; returns where it ended.
POINT PlaceCursor(int x, int y);

bool IsKeyDown(WORD virtual_key);
// Records a press or release; a press flips the key's toggle.
void RecordKey(WORD virtual_key, bool down);
INT KeyStateOf(WORD virtual_key);
// MK_ flags for a mouse message: buttons down, Shift, Ctrl.
WORD MouseKeyFlags();

HWND CaptureWindow();
void SetCaptureWindow(HWND hwnd);

// Whether a press at pt (screen) and time on hwnd makes a double click with the press before, for a
// window that wants double clicks; a double click starts the count afresh.
bool IsDoubleClick(HWND hwnd, WORD virtual_key, POINT pt, uint32_t time_ms, bool wanted);

void ResetInputState();

}  // namespace win16::user
