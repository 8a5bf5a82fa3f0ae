#pragma once
// The connection to an X display, opened the same way by every X program of ours: the X11 host,
// the hack host and the idle watcher.
#include <X11/Xlib.h>

#include <memory>
#include <string>

namespace win16::host {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayConnection = std::unique_ptr<Display, DisplayCloser>;

// Connects to the display named (empty: $DISPLAY). Programs started from this one do not inherit
// the connection. When it breaks, Xlib's own report and exit give way to our one line (below) and
// the program's gone_status. Throws X11Error naming the display when it cannot be opened.
DisplayConnection OpenDisplay(const std::string& name, int gone_status);

// "tobrinel: the X display NAME has gone away; ending", said once however often the program or
// Xlib finds the connection broken.
void SayDisplayGone(Display* display);

}  // namespace win16::host
