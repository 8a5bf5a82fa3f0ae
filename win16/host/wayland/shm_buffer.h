#pragma once
// One picture in memory the compositor shares: a memfd mapped here, a wl_buffer there, in
// XRGB8888, which every compositor takes. It is ours to draw into only while the compositor has
// released it.
#include <wayland-client.h>

#include <cstdint>

#include "win16/types.h"

namespace win16::host {

class ShmBuffer {
public:
    // Throws WaylandError when the memory cannot be had.
    ShmBuffer(wl_shm* shm, int width, int height);
    ~ShmBuffer();
    ShmBuffer(const ShmBuffer&) = delete;
    ShmBuffer& operator=(const ShmBuffer&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    uint32_t* Row(int y) { return pixels_ + static_cast<size_t>(y) * width_; }
    wl_buffer* Buffer() const { return buffer_; }

    bool Busy() const { return busy_; }
    // Attached and committed: the compositor reads it until it releases it.
    void Attached() { busy_ = true; }

    // What has changed on the screen since this buffer last showed it (surface coordinates).
    RECT stale{};

private:
    int width_;
    int height_;
    size_t size_ = 0;
    uint32_t* pixels_ = nullptr;
    wl_buffer* buffer_ = nullptr;
    bool busy_ = false;
};

}  // namespace win16::host
