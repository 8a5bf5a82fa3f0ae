#pragma once
// What covers the outputs while the saver runs: a surface per output, each showing its part of the
// framebuffer (the session lock's lock surfaces, or fullscreen windows where there is no lock).
#include <wayland-client.h>

#include <algorithm>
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

// Whether an output a cover holds a surface on is still one of outputs.
inline bool Among(const std::vector<const Output*>& outputs, wl_output* output)
{
    return std::any_of(outputs.begin(), outputs.end(), [output](const Output* o) { return o->output == output; });
}

}  // namespace win16::host
