#pragma once
// Windows of a CS_SAVEBITS class keep the screen under them while they are shown and put it back
// when they go, so the windows below need not repaint. The screen may have given the bits up to
// stay within its memory; then what the window uncovers is repainted as for any other window.
#include "win16/user/window.h"

namespace win16::user {

// Keeps the screen under the window rectangle, for a CS_SAVEBITS window about to appear.
void SaveBitsUnder(const Window& window);
// Puts the kept screen back where no window above covers it; false when nothing was kept or the
// bits were given up. Either way the window keeps nothing afterwards.
bool RestoreBitsUnder(const Window& window);
// Whether the window keeps the screen under it (given up or not).
bool KeepsBitsUnder(HWND hwnd);
void DiscardSavedBits(HWND hwnd);

size_t SavedBitsCount();
void ResetSavedBits();

}  // namespace win16::user
