/*
 * Opens X displays and arranges for a broken connection to end the process with a chosen status.
 * Xlib first calls the process-wide error handler, which prints the notice, then the display's own
 * exit handler, which receives the status packed into its pointer argument.
 */
#include "win16/host/xlib/x_connection.h"

#include <fcntl.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "win16/host/xlib/x11_error.h"

namespace win16::host {

namespace {

std::atomic_flag g_said_gone = ATOMIC_FLAG_INIT;

// Xlib calls this when the connection breaks, then the exit handler; nothing of the run can be
// saved by then.
int ReportBrokenConnection(Display* display)
{
    SayDisplayGone(display);
    return 0;
}

// _Exit runs no destructors or atexit handlers, so nothing tries to close the dead display on the
// way out.
void EndWithStatus(Display*, void* status) { std::_Exit(static_cast<int>(reinterpret_cast<intptr_t>(status))); }

}  // namespace

void SayDisplayGone(Display* display)
{
    if (!g_said_gone.test_and_set())
        std::fprintf(stderr, "tobrinel: the X display %s has gone away; ending\n", XDisplayString(display));
}

DisplayConnection OpenDisplay(const std::string& name, int gone_status)
{
    DisplayConnection display(XOpenDisplay(name.empty() ? nullptr : name.c_str()));
    if (!display) {
        // XOpenDisplay reads DISPLAY itself when given null, so the message shows that variable's
        // value.
        const char* shown = name.empty() ? std::getenv("DISPLAY") : name.c_str();
        throw X11Error(std::string("cannot open the X display ") +
                       (shown != nullptr && *shown != '\0' ? shown : "(DISPLAY is not set)"));
    }
    fcntl(ConnectionNumber(display.get()), F_SETFD, FD_CLOEXEC);
    XSetIOErrorHandler(ReportBrokenConnection);
    XSetIOErrorExitHandler(display.get(), EndWithStatus, reinterpret_cast<void*>(static_cast<intptr_t>(gone_status)));
    return display;
}

}  // namespace win16::host
