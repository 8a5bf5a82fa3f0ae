#pragma once
// Update regions and the DCs windows paint through.
#include <functional>

#include "win16/user/rect_list.h"
#include "win16/user/window.h"

namespace win16::user {

// Adds r (client coordinates) to the window's update region and to the parts of its visible children
// under it: always with all_children, else only when the window lacks WS_CLIPCHILDREN.
void Invalidate(Window& window, const RECT& r, bool erase, bool all_children);
// The whole window and everything in it, to be erased and painted.
void InvalidateWindowTree(HWND hwnd);
// What the window, no longer there, leaves bare (screen coordinates): the windows below it are
// invalidated there, and where no window is the wallpaper paints itself again at once.
void ExposeBelow(const Window& gone, const RectList& area);
// Runs change, a move of hwnd in the z-order of its siblings (true when the order changed), and
// invalidates what the move exposed of them.
bool RestackWithRepaint(HWND hwnd, const std::function<bool()>& change);

// The first window, top-down, that is shown and waits for WM_PAINT; with hwnd not 0, that window
// if it waits.
HWND WindowNeedingPaint(HWND hwnd);

// Forgets the DCs handed out by GetDC, GetWindowDC and BeginPaint; the GDI reset took them.
void ResetWindowDCs();

}  // namespace win16::user
