#include "win16/host/wayland/shell_surface.h"

#include "xdg-shell-client-protocol.h"

namespace win16::host {

ShellSurface::ShellSurface(xdg_wm_base* shell, wl_compositor* compositor, wl_shm* shm)
    : picture_(compositor, shm), surface_(xdg_wm_base_get_xdg_surface(shell, picture_.Surface()))
{
    static constexpr xdg_surface_listener kListener = {.configure = OnConfigure};
    xdg_surface_add_listener(surface_, &kListener, this);
}

ShellSurface::~ShellSurface() { xdg_surface_destroy(surface_); }

void ShellSurface::SetSize(int width, int height)
{
    width_ = width;
    height_ = height;
    if (configured_)
        picture_.Resize(width_, height_);
}

void ShellSurface::ShowWindowAt(const RECT& rect)
{
    SetSize(rect.right - rect.left, rect.bottom - rect.top);
    picture_.Place(POINT{rect.left, rect.top});
}

void ShellSurface::CommitRole() { wl_surface_commit(picture_.Surface()); }

// The compositor takes an ack to hold from the next commit on, and waits for it: a picture owed is
// committed with the next frame, else the picture shown is committed again at once.
void ShellSurface::OnConfigure(void* data, xdg_surface* surface, uint32_t serial)
{
    auto* self = static_cast<ShellSurface*>(data);
    xdg_surface_ack_configure(surface, serial);
    self->configured_ = true;
    self->picture_.Resize(self->width_, self->height_);
    if (!self->picture_.Owes())
        wl_surface_commit(self->picture_.Surface());
}

}  // namespace win16::host
