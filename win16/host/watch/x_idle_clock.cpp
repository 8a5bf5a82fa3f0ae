/*
 * Reports when the X server's screen-saver timer fires, over a connection of its own. The caller
 * polls Descriptor: PrepareWait says whether it may block, and TakeIdle then reads what came.
 */
#include "win16/host/watch/x_idle_clock.h"

#include <fcntl.h>
#include <poll.h>

#include <cstdlib>
#include <string>

#include "win16/host/host.h"
#include "win16/host/x11/x11_error.h"

namespace win16::host {

XIdleClock::XIdleClock() : display_(XOpenDisplay(nullptr))
{
    if (display_ == nullptr) {
        const char* name = std::getenv("DISPLAY");
        throw X11Error(std::string("cannot open the X display ") +
                       (name != nullptr && *name != '\0' ? name : "(DISPLAY is not set)"));
    }
    // Keeps programs started from this process from inheriting the connection.
    fcntl(ConnectionNumber(display_), F_SETFD, FD_CLOEXEC);
    try {
        timer_ = std::make_unique<ServerSaverTimer>(display_);
    } catch (...) {
        // The destructor does not run when the constructor throws, so the display is closed here.
        XCloseDisplay(display_);
        throw;
    }
}

XIdleClock::~XIdleClock()
{
    // The timer was made on this display, so it goes before the connection closes.
    timer_.reset();
    XCloseDisplay(display_);
}

bool XIdleClock::PrepareWait()
{
    XFlush(display_);
    // Events Xlib has already queued would not wake a poll on the descriptor, so false means they
    // must be taken first.
    return XQLength(display_) == 0;
}

bool XIdleClock::TakeIdle(short events)
{
    // Xlib ends the process when it reads from a connection that has gone.
    if ((events & (POLLHUP | POLLERR)) != 0)
        throw RunEnded(1, "the X display has gone away");
    bool idle = false;
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        // IsActivation stands first so that it sees every event, even once idle is true.
        idle = timer_->IsActivation(event) || idle;
    }
    return idle;
}

}  // namespace win16::host
