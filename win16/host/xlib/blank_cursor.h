#pragma once
// A cursor that shows nothing, made without Xlib's hooks for themed cursors: a bitmap or a cursor
// made through Xlib loads libXcursor (and a second libX11 with it) to look for a theme's picture
// of it, and no theme has one of an empty bitmap.
#include <X11/Xlib.h>

namespace win16::host {

Cursor MakeBlankCursor(Display* display);

}  // namespace win16::host
