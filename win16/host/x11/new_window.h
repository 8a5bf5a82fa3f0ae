#pragma once
// A window of ours on the root, known to exist once this returns: the server's refusal would
// otherwise come later, to a handler that ends the program.
#include <X11/Xlib.h>

namespace win16::host {

// Throws X11Error, in the server's words, when the server refuses the window.
Window NewWindow(Display* display, int x, int y, unsigned width, unsigned height, unsigned long value_mask,
                 XSetWindowAttributes& attributes);

}  // namespace win16::host
