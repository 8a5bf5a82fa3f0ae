#pragma once
// Converting between X images of a TrueColor visual and the framebuffer's COLORREF pixels.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "win16/host/frame.h"

namespace win16::host {

// Throws X11Error for an image of a visual other than TrueColor or DirectColor (no colour masks).
void CheckTrueColour(const XImage& image);

// Row y of the image as image.width COLORREF pixels.
void ReadImageRow(XImage& image, int y, COLORREF* row);

// Writes the area of the surface into the image, the area's top-left pixel going to the image's
// top-left corner.
void CopyToImage(const PixelView& surface, const RECT& area, XImage& image);

}  // namespace win16::host
