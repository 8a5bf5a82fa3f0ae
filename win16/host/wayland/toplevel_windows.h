#pragma once
// The platform's top-level windows as windows of the compositor, outside saver mode: each dialog
// an xdg toplevel, a popup of the platform's (the system menu) an xdg popup of its owner's window,
// each showing its part of the framebuffer. The compositor places them and gives no positions, so
// every window keeps the platform's rectangle: a surface shows that part of the framebuffer, and
// a pointer over it is there. Only a new dialog is moved, to where it overlaps no other (see
// framebuffer_place.h); a popup keeps its place over its owner, as the compositor shows it. The
// compositor's closes, its active window (the one with the keyboard) and dismissed popups go back
// to the platform through the input queue.
#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "win16/host/frame.h"
#include "win16/host/wayland/input_queue.h"
#include "win16/host/wayland/popup_window.h"
#include "win16/host/wayland/toplevel_window.h"

namespace win16::host {

class ToplevelWindows {
public:
    // decorations: nullptr where the compositor offers no choice of frame.
    ToplevelWindows(xdg_wm_base* shell, wl_compositor* compositor, wl_shm* shm, zxdg_decoration_manager_v1* decorations,
                    InputQueue& queue);
    ~ToplevelWindows();
    ToplevelWindows(const ToplevelWindows&) = delete;
    ToplevelWindows& operator=(const ToplevelWindows&) = delete;

    // Follows the frame: new windows made (a popup holding the pointer for grab's press), the
    // others retitled, resized and moved on the framebuffer, closed ones gone, the damage shown.
    // True when it moved a platform window, which must repaint before the host waits.
    bool Present(const Frame& frame, const PopupGrab& grab);
    // Every window gone.
    void Clear();

    // Where the window a surface shows lies on the screen; nothing for a surface not ours.
    std::optional<POINT> OriginOf(wl_surface* surface) const;
    // The platform's caption was pressed (serial): the compositor moves the window while the button
    // stays down. False for a window that is no toplevel.
    bool MoveWithPointer(HWND hwnd, wl_seat* seat, uint32_t serial);
    // A window owes a picture and has a buffer to draw it in.
    bool CanCatchUp() const;

private:
    struct Entry {
        std::unique_ptr<ToplevelWindow> toplevel;  // a window the compositor manages
        std::unique_ptr<PopupWindow> popup;        // or a popup of its owner's
        RECT rect{};
        bool active = false;  // the compositor's active window

        ShellSurface& Shell() { return toplevel ? toplevel->Shell() : popup->Shell(); }
        const ShellSurface& Shell() const { return toplevel ? toplevel->Shell() : popup->Shell(); }
    };
    // True when it moved the platform's window to a clear place.
    bool Add(const ShownWindow& shown, const Frame& frame, const PopupGrab& grab);
    void Remove(const std::function<bool(HWND)>& gone);
    void Activated(HWND hwnd, bool active);

    xdg_wm_base* shell_;
    wl_compositor* compositor_;
    wl_shm* shm_;
    zxdg_decoration_manager_v1* decorations_;
    InputQueue& queue_;
    std::map<HWND, Entry> windows_;
    HWND told_active_ = 0;  // the window the platform heard is the compositor's active one
};

}  // namespace win16::host
