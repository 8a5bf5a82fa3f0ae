/*
 * Wraps XCreateWindow in an error trap, so that the server's refusal is raised at the call.
 */
#include "win16/host/x11/new_window.h"

#include "win16/host/xlib/x11_error.h"
#include "win16/host/xlib/x11_error_trap.h"

namespace win16::host {

Window NewWindow(Display* display, int x, int y, unsigned width, unsigned height, unsigned long value_mask,
                 XSetWindowAttributes& attributes)
{
    X11ErrorTrap trap(display);
    // Xlib picks the id on the client's side, so having one proves nothing until the trap is
    // checked.
    const Window window = XCreateWindow(display, DefaultRootWindow(display), x, y, width, height, 0, CopyFromParent,
                                        InputOutput, CopyFromParent, value_mask, &attributes);
    if (const auto error = trap.Check())
        throw X11Error("cannot create a window on the X display: " + *error);
    return window;
}

}  // namespace win16::host
