/*
 * Stamps new messages with the host clock in milliseconds and the cursor position at the moment of
 * the call.
 */
#include "win16/user/message_time.h"

#include "win16/host/host.h"
#include "win16/user/input_state.h"

namespace win16::user {

uint32_t Now() { return host::Current().NowMs(); }

MSG Stamped(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return MSG{hwnd, message, wParam, lParam, Now(), CursorPosition()};
}

}  // namespace win16::user
