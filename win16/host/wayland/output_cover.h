#pragma once
// What covers the outputs while the saver runs: a surface per output, each showing its part of the
// framebuffer (the session lock's lock surfaces, or fullscreen windows where there is no lock).
#include <wayland-client.h>

#include <vector>

#include "win16/host/wayland/framebuffer_surface.h"
#include "win16/host/wayland/outputs.h"

namespace win16::host {

class OutputCover {
public:
    virtual ~OutputCover() = default;
    // A surface on each of these outputs and on no other.
    virtual void Cover(const std::vector<const Output*>& outputs) = 0;
    // The surface on an output; nullptr for one not covered.
    virtual FramebufferSurface* SurfaceOf(wl_output* output) const = 0;
};

}  // namespace win16::host
