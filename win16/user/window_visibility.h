#pragma once
// Showing and hiding a window without WM_SHOWWINDOW (ShowWindow adds it; SetWindowPos and
// DestroyWindow do without).
#include "win16/types.h"

namespace win16::user {

// Sets WS_VISIBLE; the window (kept screen under it first, for CS_SAVEBITS) is invalidated whole.
void RevealWindow(HWND hwnd);
// Clears WS_VISIBLE; what it covered comes back (kept bits, or invalidation of the windows below),
// and activation, focus and capture leave it.
void ConcealWindow(HWND hwnd);

}  // namespace win16::user
