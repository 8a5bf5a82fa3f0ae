#pragma once
// The pointer as the server shows it (XFixes): its size and ARGB pixels.
#include <X11/Xlib.h>

#include <vector>

namespace tobr::testing {

std::vector<unsigned long> PointerPicture(Display* display);
// Whether the picture has a pixel that is not wholly transparent.
bool Visible(const std::vector<unsigned long>& picture);

}  // namespace tobr::testing
