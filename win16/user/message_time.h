#pragma once
// The time and place a message carries: the host's clock and the cursor position when it is made.
#include <cstdint>

#include "win16/user.h"

namespace win16::user {

// The host's clock.
uint32_t Now();
// A message stamped with the clock and the cursor position.
MSG Stamped(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace win16::user
