#include "win16/host/xlib/x11_error_trap.h"

namespace win16::host {

namespace {

// Xlib has one handler for the whole process; the innermost trap takes the errors of its display.
X11ErrorTrap* g_trap = nullptr;

// Waits until the server has answered every request sent, unless it already has.
void Settle(Display* display)
{
    if (LastKnownRequestProcessed(display) + 1 < NextRequest(display))
        XSync(display, False);
}

}  // namespace

X11ErrorTrap::X11ErrorTrap(Display* display) : display_(display)
{
    Settle(display_);
    previous_trap_ = g_trap;
    g_trap = this;
    previous_handler_ = XSetErrorHandler(Catch);
}

X11ErrorTrap::~X11ErrorTrap()
{
    Settle(display_);
    XSetErrorHandler(previous_handler_);
    g_trap = previous_trap_;
}

int X11ErrorTrap::Catch(Display* display, XErrorEvent* error)
{
    X11ErrorTrap* outermost = g_trap;
    for (X11ErrorTrap* trap = g_trap; trap != nullptr; trap = trap->previous_trap_) {
        if (trap->display_ == display) {
            if (!trap->error_code_)
                trap->error_code_ = error->error_code;
            return 0;
        }
        outermost = trap;
    }
    // Another connection's error is its own handler's.
    return outermost != nullptr && outermost->previous_handler_ != nullptr ? outermost->previous_handler_(display, error)
                                                                            : 0;
}

std::optional<std::string> X11ErrorTrap::Check()
{
    Settle(display_);
    if (!error_code_)
        return std::nullopt;
    char text[128] = {};
    XGetErrorText(display_, *error_code_, text, sizeof text);
    return std::string(text);
}

}  // namespace win16::host
