#pragma once
// The state input leaves behind: where the pointer is, which keys and buttons are down (and the
// toggles), which window has the mouse captured, and the last press for double clicks.
//
// The keys are kept twice. As input arrives: what the next queued message is made of (its
// previous-state and Alt bits, the MK_ flags of a mouse message). And as the program has read its
// input: GetKeyState reports the state that belongs to the input message retrieved last, so a
// program handling Tab sees the Shift that was down when Tab was pressed, however much input
// followed since.
#include <cstdint>

#include "win16/types.h"
#include "win16/user/key_table.h"

namespace win16::user {

POINT CursorPosition();
// Moves the pointer, clamped to the screen; returns where it ended.
POINT PlaceCursor(int x, int y);

// Whether the key is down as input arrives.
bool IsKeyDown(WORD virtual_key);
// Records a press or release as it arrives; returns the change for the message that carries it.
KeyChange RecordKey(WORD virtual_key, bool down);
// MK_ flags for a mouse message made now: buttons down, Shift, Ctrl.
WORD MouseKeyFlags();

// The program has retrieved input that carries this change.
void KeyChangeRetrieved(KeyChange change);
// As GetKeyState reports it (high bit down, low bit toggled), from the input retrieved so far.
INT KeyStateOf(WORD virtual_key);

HWND CaptureWindow();
void SetCaptureWindow(HWND hwnd);

// Whether a press at pt (screen) and time on hwnd makes a double click with the press before, for a
// window that wants double clicks; a double click starts the count afresh.
bool IsDoubleClick(HWND hwnd, WORD virtual_key, POINT pt, uint32_t time_ms, bool wanted);

void ResetInputState();

}  // namespace win16::user
