#pragma once
// The saver where the compositor has no session lock, for an unprotected saver only: a fullscreen
// window on each output showing its part of the framebuffer. Nothing keeps the session: the
// windows are gone with the process.
#include <wayland-client.h>

#include <map>
#include <memory>

#include "win16/host/wayland/output_cover.h"
#include "win16/host/wayland/shell_surface.h"

struct xdg_wm_base;

namespace win16::host {

class FullscreenWindows : public OutputCover {
public:
    FullscreenWindows(xdg_wm_base* shell, wl_compositor* compositor, wl_shm* shm);
    ~FullscreenWindows() override;

    void Cover(const std::vector<const Output*>& outputs) override;
    FramebufferSurface* SurfaceOf(wl_output* output) const override;

private:
    struct Window;

    xdg_wm_base* shell_;
    wl_compositor* compositor_;
    wl_shm* shm_;
    std::map<wl_output*, std::unique_ptr<Window>> windows_;
};

}  // namespace win16::host
