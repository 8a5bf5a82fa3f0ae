#pragma once
// What we ask of the window manager for our managed windows: to move one with the pointer (a drag
// that began on the platform's caption) and to give one the focus; without a manager we give it
// ourselves.
#include <X11/Xlib.h>

namespace win16::host {

class WmRequests {
public:
    explicit WmRequests(Display* display);

    // Whether a window manager runs: a client redirects the root's map requests to itself, as
    // every manager does (twm included, which names itself nowhere).
    bool ManagerRunning() const;
    // Whether the running manager moves windows for their clients (_NET_WM_MOVERESIZE).
    bool OffersPointerMove() const;
    // Hands the pointer, held down with the left button at x_root, y_root, to the manager, which
    // then moves the window until the button is released.
    void MoveWithPointer(Window window, int x_root, int y_root) const;
    // Asks the manager to activate the window, or gives it the focus ourselves without a manager.
    void Focus(Window window) const;

private:
    bool Supported(Atom atom) const;
    void Send(Window window, Atom type, long l0, long l1, long l2, long l3, long l4) const;

    Display* display_;
    Atom net_supported_;
    Atom net_supporting_wm_check_;
    Atom net_wm_moveresize_;
    Atom net_active_window_;
};

}  // namespace win16::host
