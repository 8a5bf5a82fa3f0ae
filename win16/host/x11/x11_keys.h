#pragma once
// Which key an X key event is to the platform: its virtual key. Every key gets one, so none is lost
// on its way to the module; what the key types comes from the input method (text_input.h).
#include <X11/Xlib.h>

#include "win16/types.h"

namespace win16::host {

// Keys Windows 3.x has no name for (media and other extra keys) all arrive as this one.
constexpr WORD kOtherVirtualKey = 0xFF;

WORD VirtualKeyOfEvent(XKeyEvent& event);

// The virtual key of a key whose unshifted keysym is base and which typed typed (the keypad
// follows Num Lock through it).
WORD VirtualKeyOf(KeySym base, KeySym typed);

}  // namespace win16::host
