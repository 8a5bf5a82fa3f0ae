#pragma once
// The picture the headless screen shows before the module starts: what a saver draws over.
#include "win16/gdi/screen.h"

namespace win16::host {

// A classic 16-colour desktop: a tiled two-tone pattern with a program manager window, its group
// icons and a few minimised programs.
gdi::Surface PaintDefaultDesktop(int width, int height);

// A picture of any size tiled over the screen from the top-left corner.
gdi::Surface TileDesktop(const gdi::Surface& picture, int width, int height);

}  // namespace win16::host
