#pragma once
// How a host delivers input: each call queues what the hardware would have produced, with the
// host's current time, and the message loop hands it to the window under the pointer, the capture
// or the focus. Part of the host interface; USER implements it.
#include <cstdint>

#include "win16/types.h"

namespace win16::host {

enum class MouseButton { Left, Right, Middle };

void InjectMouseMove(int x, int y);
// The host cannot see the pointer until it comes over one of the host's surfaces (a Wayland
// compositor tells only then): until the next move no window hears of a pointer resting under it,
// so the first position a window learns is where the pointer really is.
void PointerUnknown();
void InjectMouseButton(MouseButton button, bool down);
// A key press or release. character is the Windows-1252 character the key types (0 for none);
// TranslateMessage turns a key-down that types one into WM_CHAR.
void InjectKey(WORD virtual_key, bool down, BYTE character);

}  // namespace win16::host
