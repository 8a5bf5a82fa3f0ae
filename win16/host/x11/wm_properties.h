#pragma once
// What a window manager reads from our top-level X windows: who we are (class, process, machine),
// the title and the icon, that a dialog is owned and modal, that we draw our own frame, and that a
// close from the manager comes to us as a message instead of a dropped connection.
#include <X11/Xlib.h>

#include <string_view>

#include "win16/host/x11/window_icon.h"

namespace win16::host {

class WmProperties {
public:
    explicit WmProperties(Display* display);

    // Once for a new window, before it is mapped: WM_CLASS, _NET_WM_PID with WM_CLIENT_MACHINE,
    // WM_DELETE_WINDOW, focus from the manager, no decorations of the manager's own, the dialog
    // type, and the icon when it has pixels.
    void Describe(Window window, const WindowIcon& icon) const;
    // WM_NAME and _NET_WM_NAME from the platform's window text.
    void SetTitle(Window window, std::string_view windows1252) const;
    // A dialog owned by another of our windows stays above it; a modal one also keeps the owner
    // from being used. Before mapping, as managers read these once.
    void SetOwner(Window window, Window owner, bool modal) const;
    // The platform places its windows and their frames have a fixed size: the manager is asked to
    // keep both.
    void SetGeometry(Window window, int x, int y, int width, int height) const;

    // The manager's request to close the window (its close button, the taskbar, Alt+F4).
    bool IsDeleteRequest(const XEvent& event) const;

private:
    Display* display_;
    Atom utf8_string_;
    Atom net_wm_name_;
    Atom net_wm_icon_name_;
    Atom net_wm_icon_;
    Atom net_wm_pid_;
    Atom net_wm_window_type_;
    Atom net_wm_window_type_dialog_;
    Atom net_wm_state_;
    Atom net_wm_state_modal_;
    Atom motif_wm_hints_;
    Atom wm_protocols_;
    Atom wm_delete_window_;
};

}  // namespace win16::host
