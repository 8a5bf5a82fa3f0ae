#include "win16/program/watch/x_idle_clock.h"

#include <poll.h>

namespace win16::program {

XIdleClock::XIdleClock() : display_(host::OpenDisplay({}, kDisplayGoneStatus)), timer_(display_.get()) {}

bool XIdleClock::PrepareWait()
{
    XFlush(display_.get());
    return XQLength(display_.get()) == 0;
}

bool XIdleClock::TakeIdle(short events)
{
    // Reading from a connection that has gone would end the process before the saver is ended.
    if ((events & (POLLHUP | POLLERR)) != 0) {
        host::SayDisplayGone(display_.get());
        throw ClockGone{};
    }
    bool idle = false;
    while (XPending(display_.get()) > 0) {
        XEvent event;
        XNextEvent(display_.get(), &event);
        idle = timer_.IsActivation(event) || idle;
    }
    return idle;
}

}  // namespace win16::program
