#pragma once
// An X error arrives long after the request that caused it, and Xlib's handler ends the program.
// While a trap lives the errors come to it instead, and Check waits for the server's answer to
// every request sent so far: a refused request shows where it was made.
#include <X11/Xlib.h>

#include <optional>
#include <string>

namespace win16::host {

class X11ErrorTrap {
public:
    // Errors of earlier requests still go to the handler that was set before.
    explicit X11ErrorTrap(Display* display);
    ~X11ErrorTrap();
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

    // The first error of the requests sent since the trap was set, in the server's words; nothing
    // when they all succeeded.
    std::optional<std::string> Check();

private:
    static int Catch(Display* display, XErrorEvent* error);

    Display* display_;
    XErrorHandler previous_handler_;
    X11ErrorTrap* previous_trap_;
    std::optional<unsigned char> error_code_;
};

}  // namespace win16::host
