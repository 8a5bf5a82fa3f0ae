#pragma once
// A popup of the platform's (the system menu) as the compositor's popup of its owner's window:
// beside the owner where the platform put it, the pointer held for it while it is up as menus
// hold it, and dismissed by the compositor when the user clicks outside our windows.
#include <wayland-client.h>

#include <cstdint>
#include <functional>

#include "win16/host/frame.h"
#include "win16/host/wayland/shell_surface.h"

struct xdg_popup;

namespace win16::host {

// The press a popup answers, which lets it hold the pointer; no seat: it holds nothing.
struct PopupGrab {
    wl_seat* seat = nullptr;
    uint32_t serial = 0;
};

class PopupWindow {
public:
    // parent: the owner's surface, whose platform rectangle is parent_rect. dismissed runs when
    // the compositor has taken the popup down.
    PopupWindow(xdg_wm_base* shell, wl_compositor* compositor, wl_shm* shm, const ShownWindow& shown,
                xdg_surface* parent, const RECT& parent_rect, const PopupGrab& grab, std::function<void()> dismissed);
    ~PopupWindow();
    PopupWindow(const PopupWindow&) = delete;
    PopupWindow& operator=(const PopupWindow&) = delete;

    ShellSurface& Shell() { return shell_; }
    const ShellSurface& Shell() const { return shell_; }

private:
    ShellSurface shell_;
    xdg_popup* popup_ = nullptr;
    std::function<void()> dismissed_;
};

}  // namespace win16::host
