#pragma once
// Reading what another client put on a window, as a window manager or a pager would.
#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <vector>

namespace tobr::testing {

// A format-32 property (CARDINAL, ATOM, WINDOW, ...) as its unsigned 32-bit values; nothing when
// it is not set.
std::optional<std::vector<long>> ReadLongs(Display* display, Window window, const char* property);
// A format-8 property's bytes; nothing when it is not set.
std::optional<std::string> ReadBytes(Display* display, Window window, const char* property);

// Where the window's top-left corner is on the root.
struct RootPosition {
    int x = 0;
    int y = 0;
};
RootPosition PositionOnRoot(Display* display, Window window);

}  // namespace tobr::testing
