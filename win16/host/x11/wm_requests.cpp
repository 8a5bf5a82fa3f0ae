/*
 * Talks to the window manager through the root window: properties and the root's event masks tell
 * what it can do, and client messages sent to the root carry the requests. Each query asks the
 * server afresh, so a manager that starts or is replaced during the run is noticed, at the price
 * of round trips.
 */
#include "win16/host/x11/wm_requests.h"

#include <X11/Xatom.h>

namespace win16::host {

namespace {

constexpr long kMoveWithPointer = 8;  // _NET_WM_MOVERESIZE_MOVE
constexpr long kFromApplication = 1;  // the source indication of a normal client

}  // namespace

WmRequests::WmRequests(Display* display)
    : display_(display),
      net_supported_(XInternAtom(display, "_NET_SUPPORTED", False)),
      net_supporting_wm_check_(XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False)),
      net_wm_moveresize_(XInternAtom(display, "_NET_WM_MOVERESIZE", False)),
      net_active_window_(XInternAtom(display, "_NET_ACTIVE_WINDOW", False))
{
}

bool WmRequests::Supported(Atom atom) const
{
    // A manager that has gone leaves its list behind; only a live check window vouches for it.
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Window root = DefaultRootWindow(display_);
    bool running = false;
    if (XGetWindowProperty(display_, root, net_supporting_wm_check_, 0, 1, False, XA_WINDOW, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr) {
        // A missing property also returns Success, with format 0 and count 0, so the reply's shape
        // decides.
        running = count == 1 && format == 32;
        XFree(data);
    }
    if (!running)
        return false;
    bool found = false;
    // The length is in 32-bit units: up to 4096 atoms are read.
    if (XGetWindowProperty(display_, root, net_supported_, 0, 4096, False, XA_ATOM, &type, &format, &count, &after,
                           &data) == Success &&
        data != nullptr) {
        // Xlib returns format 32 items as longs, 8 bytes each on 64-bit Linux, which matches Atom;
        // reading them as uint32_t would go wrong.
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long k = 0; k < count && !found; ++k)
            found = atoms[k] == atom;
        XFree(data);
    }
    return found;
}

// The server lets one client at a time select SubstructureRedirect on the root, so finding it in
// the combined masks of all clients is enough.
bool WmRequests::ManagerRunning() const
{
    XWindowAttributes root;
    return XGetWindowAttributes(display_, DefaultRootWindow(display_), &root) != 0 &&
           (root.all_event_masks & SubstructureRedirectMask) != 0;
}

bool WmRequests::OffersPointerMove() const { return Supported(net_wm_moveresize_); }

void WmRequests::MoveWithPointer(Window window, int x_root, int y_root) const
{
    // The manager can only take the pointer once our implicit grab of the press is gone.
    XUngrabPointer(display_, CurrentTime);
    Send(window, net_wm_moveresize_, x_root, y_root, kMoveWithPointer, Button1, kFromApplication);
}

void WmRequests::Focus(Window window) const
{
    if (Supported(net_active_window_)) {
        // The source indication comes first in this message but last in the move request.
        Send(window, net_active_window_, kFromApplication, CurrentTime, 0, 0, 0);
        return;
    }
    // Focus on a window not on screen is an error that would end the run.
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display_, window, &attributes) != 0 && attributes.map_state == IsViewable)
        XSetInputFocus(display_, window, RevertToParent, CurrentTime);
}

void WmRequests::Send(Window window, Atom type, long l0, long l1, long l2, long l3, long l4) const
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    event.xclient.data.l[0] = l0;
    event.xclient.data.l[1] = l1;
    event.xclient.data.l[2] = l2;
    event.xclient.data.l[3] = l3;
    event.xclient.data.l[4] = l4;
    // The event names our window but goes to the root, where the manager's selected masks let it
    // receive the message.
    XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display_);
}

}  // namespace win16::host
