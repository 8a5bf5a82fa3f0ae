#pragma once
// Which key an X key event is to the platform: its virtual key (win16/host/keysyms).
#include <X11/Xlib.h>

#include "win16/types.h"

namespace win16::host {

WORD VirtualKeyOfEvent(XKeyEvent& event);

}  // namespace win16::host
