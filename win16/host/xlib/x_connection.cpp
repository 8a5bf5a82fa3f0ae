#include "win16/host/xlib/x_connection.h"

#include <fcntl.h>

#include <cstdlib>

#include "win16/host/xlib/x11_error.h"

namespace win16::host {

DisplayConnection OpenDisplay(const std::string& name)
{
    DisplayConnection display(XOpenDisplay(name.empty() ? nullptr : name.c_str()));
    if (!display) {
        const char* shown = name.empty() ? std::getenv("DISPLAY") : name.c_str();
        throw X11Error(std::string("cannot open the X display ") +
                       (shown != nullptr && *shown != '\0' ? shown : "(DISPLAY is not set)"));
    }
    fcntl(ConnectionNumber(display.get()), F_SETFD, FD_CLOEXEC);
    return display;
}

}  // namespace win16::host
