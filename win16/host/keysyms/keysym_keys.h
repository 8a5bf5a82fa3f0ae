#pragma once
// Which key a keysym is to the platform: its virtual key. X and xkbcommon number keysyms alike, so
// the X11 and the Wayland host share the table. Every key gets one, so none is lost on its way to
// the module; what the key types comes from each host's own input method.
#include <cstdint>

#include "win16/types.h"

namespace win16::host {

// Keys Windows 3.x has no name for (media and other extra keys) all arrive as this one.
constexpr WORD kOtherVirtualKey = 0xFF;

// The virtual key of a key whose unshifted keysym is base and which typed typed (the keypad
// follows Num Lock through it).
WORD VirtualKeyOf(uint32_t base, uint32_t typed);

}  // namespace win16::host
