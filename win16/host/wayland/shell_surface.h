#pragma once
// A surface of ours with an xdg-shell role (a window, a popup), showing its part of the
// framebuffer: the compositor's configures acked, and buffers only from the first one on, as the
// protocol wants. The role object, made by the owner, goes before it.
#include <wayland-client.h>

#include <cstdint>

#include "win16/host/wayland/framebuffer_surface.h"

struct xdg_wm_base;
struct xdg_surface;

namespace win16::host {

// The app id of every window of ours: the desktop entry's name, by which the shell shows its icon.
inline constexpr char kAppId[] = "tobrinel";

class ShellSurface {
public:
    ShellSurface(xdg_wm_base* shell, wl_compositor* compositor, wl_shm* shm);
    ~ShellSurface();
    ShellSurface(const ShellSurface&) = delete;
    ShellSurface& operator=(const ShellSurface&) = delete;

    FramebufferSurface& Picture() { return picture_; }
    const FramebufferSurface& Picture() const { return picture_; }
    xdg_surface* Role() const { return surface_; }

    // The size of its buffers: at once once the compositor has configured it, else with that.
    void SetSize(int width, int height);
    // It shows the platform window with that rectangle (screen coordinates): of its size, and
    // that part of the framebuffer.
    void ShowWindowAt(const RECT& rect);
    // The role is set up: the first commit, without a buffer, which the compositor answers with
    // the first configure.
    void CommitRole();

private:
    static void OnConfigure(void* data, xdg_surface* surface, uint32_t serial);

    FramebufferSurface picture_;
    xdg_surface* surface_;
    bool configured_ = false;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace win16::host
