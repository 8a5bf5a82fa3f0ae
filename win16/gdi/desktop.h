#pragma once
// The desktop under all windows, as the host gave it: painted when the host gives it, and again
// wherever windows leave the screen bare.
#include <vector>

#include "win16/host/display.h"

namespace win16::gdi {

// Paints the whole screen with painter and keeps it.
void SetDesktopPainter(host::DesktopPainter painter);
// Paints the desktop again over bare (screen coordinates, not overlapping); without a painter (a
// desktop painted once) the screen keeps what it shows.
void RepaintDesktop(const std::vector<RECT>& bare);
void ResetDesktopPainter();

}  // namespace win16::gdi
