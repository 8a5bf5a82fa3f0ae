#pragma once
// Converting between X images of a TrueColor visual and the framebuffer's COLORREF pixels.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "win16/gdi/screen.h"

namespace win16::host {

// The image's pixels as a surface of the same size. Throws X11Error for a visual other than
// TrueColor or DirectColor (no colour masks to read).
gdi::Surface SurfaceFromImage(XImage& image);

// Writes the part area of the surface into the image at the same place; both have the same size.
void CopyToImage(const gdi::Surface& surface, const RECT& area, XImage& image);

}  // namespace win16::host
