#pragma once
// Converting between X images of a TrueColor visual and the framebuffer's COLORREF pixels.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "win16/host/frame.h"

namespace win16::host {

// Row y of the image as image.width COLORREF pixels. Throws X11Error for a visual other than
// TrueColor or DirectColor (no colour masks to read).
void ReadImageRow(XImage& image, int y, COLORREF* row);

// Writes the part area of the surface into the image at the same place; both have the same size.
void CopyToImage(const PixelView& surface, const RECT& area, XImage& image);

}  // namespace win16::host
