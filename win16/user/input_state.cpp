/*
 * Holds the pointer, key, capture and last-press state in one object that the free functions read
 * and change. A key change passes through twice: RecordKey applies it to the arrived table and
 * hands it back, and KeyChangeRetrieved later applies it to the retrieved one. The two tables
 * agree again once the recorded changes have all come back in order.
 */
#include "win16/user/input_state.h"

#include <algorithm>
#include <cstdlib>

#include "win16/gdi/screen.h"
#include "win16/user.h"

namespace win16::user {

namespace {

constexpr uint32_t kDoubleClickMs = 500;

struct LastPress {
    HWND hwnd = 0;
    WORD virtual_key = 0;
    POINT pt{};
    uint32_t time_ms = 0;
};

struct InputState {
    POINT cursor{};
    KeyTable arrived;
    KeyTable retrieved;
    HWND capture = 0;
    LastPress last_press;
};

InputState& TheState()
{
    static InputState state;
    return state;
}

}  // namespace

POINT CursorPosition() { return TheState().cursor; }

POINT PlaceCursor(int x, int y)
{
    const Surface& screen = gdi::Screen();
    // The inner max keeps the upper bound at 0 or more, since std::clamp is undefined when it lies
    // below the lower one. A 640-wide screen allows x from 0 to 639.
    const int cx = std::clamp(x, 0, std::max(screen.width - 1, 0));
    const int cy = std::clamp(y, 0, std::max(screen.height - 1, 0));
    TheState().cursor = POINT{static_cast<INT>(cx), static_cast<INT>(cy)};
    return TheState().cursor;
}

bool IsKeyDown(WORD virtual_key) { return TheState().arrived.IsDown(virtual_key); }

KeyChange RecordKey(WORD virtual_key, bool down)
{
    const KeyChange change{virtual_key, down};
    TheState().arrived.Apply(change);
    return change;
}

void KeyChangeRetrieved(KeyChange change) { TheState().retrieved.Apply(change); }

INT KeyStateOf(WORD virtual_key) { return TheState().retrieved.StateOf(virtual_key); }

WORD MouseKeyFlags()
{
    WORD flags = 0;
    if (IsKeyDown(VK_LBUTTON))
        flags |= MK_LBUTTON;
    if (IsKeyDown(VK_RBUTTON))
        flags |= MK_RBUTTON;
    if (IsKeyDown(VK_MBUTTON))
        flags |= MK_MBUTTON;
    if (IsKeyDown(VK_SHIFT))
        flags |= MK_SHIFT;
    if (IsKeyDown(VK_CONTROL))
        flags |= MK_CONTROL;
    return flags;
}

HWND CaptureWindow() { return TheState().capture; }

void SetCaptureWindow(HWND hwnd) { TheState().capture = hwnd; }

// A press is remembered whether or not it is wanted, except one that completes a double click:
// that clears the memory, so a third quick press counts as a first. The unsigned subtraction stays
// right when the millisecond clock wraps; 499 ms apart passes, 500 does not. Distances are doubled
// because the press may stray half the size either way: a width of 4 allows 2 pixels.
bool IsDoubleClick(HWND hwnd, WORD virtual_key, POINT pt, uint32_t time_ms, bool wanted)
{
    LastPress& last = TheState().last_press;
    // The second press must land in a rectangle of the double-click size centred on the first.
    const bool is_double = wanted && last.hwnd == hwnd && last.virtual_key == virtual_key &&
                           time_ms - last.time_ms < kDoubleClickMs &&
                           std::abs(pt.x - last.pt.x) * 2 <= GetSystemMetrics(SM_CXDOUBLECLK) &&
                           std::abs(pt.y - last.pt.y) * 2 <= GetSystemMetrics(SM_CYDOUBLECLK);
    last = is_double ? LastPress{} : LastPress{hwnd, virtual_key, pt, time_ms};
    return is_double;
}

void ResetInputState()
{
    InputState& state = TheState();
    state = InputState{};
    const Surface& screen = gdi::Screen();
    state.cursor = POINT{static_cast<INT>(screen.width / 2), static_cast<INT>(screen.height / 2)};
}

}  // namespace win16::user
