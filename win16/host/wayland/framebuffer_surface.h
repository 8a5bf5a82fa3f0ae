#pragma once
// A surface showing its part of the framebuffer, the part of the screen its output covers: the
// damaged rows copied into a buffer the compositor has released, the buffers reused, a new one
// made only while every one is held (at most three).
#include <wayland-client.h>

#include <memory>
#include <vector>

#include "win16/host/frame.h"
#include "win16/host/wayland/shm_buffer.h"

namespace win16::host {

class FramebufferSurface {
public:
    FramebufferSurface(wl_compositor* compositor, wl_shm* shm);
    ~FramebufferSurface();
    FramebufferSurface(const FramebufferSurface&) = delete;
    FramebufferSurface& operator=(const FramebufferSurface&) = delete;

    wl_surface* Surface() const { return surface_; }

    // The size the compositor asked for, which every buffer from now on has; a new size means a
    // whole new picture.
    void Resize(int width, int height);
    bool Sized() const { return width_ > 0 && height_ > 0; }
    // Where on the screen its top-left pixel lies; a new place means a whole new picture.
    void Place(POINT origin);

    // Shows what changed on the screen (damage, screen coordinates) with whatever it still owes.
    // While the compositor holds every buffer it keeps owing it.
    void Show(const PixelView& screen, const RECT& damage);
    // It owes a picture, and has a buffer to draw it in.
    bool Owes() const;
    bool CanCatchUp() const;

private:
    ShmBuffer* FreeBuffer();
    void Owe(const RECT& local);

    wl_surface* surface_;
    wl_shm* shm_;
    bool damage_in_buffer_;  // the surface takes damage in buffer coordinates
    int width_ = 0;
    int height_ = 0;
    POINT origin_{};
    std::vector<std::unique_ptr<ShmBuffer>> buffers_;
    RECT owed_{};  // changed since the last commit, surface coordinates
};

}  // namespace win16::host
