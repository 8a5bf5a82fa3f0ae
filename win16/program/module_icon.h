#pragma once
// Icon 100 of the module, the creature, as the X host hands it to the window manager.
#include "win16/host/x11/window_icon.h"
#include "win16/resource_image.h"

namespace win16::program {

// An empty icon when the module has none or it cannot be read.
host::WindowIcon ModuleWindowIcon(const ModuleImage& image);

}  // namespace win16::program
