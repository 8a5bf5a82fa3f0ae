#pragma once
// What tests need to see and steer inside USER: live counts, the windows, failure seams.
#include <cstddef>
#include <vector>

#include "win16/types.h"

namespace win16::user::testing {

size_t LiveWindowCount();
size_t LiveTimerCount();
size_t LiveHookCount();
size_t LiveClassCount();
// Every window, each before its children, in z-order from the top.
std::vector<HWND> WindowList();
// Posted and input messages waiting in the queue.
size_t QueuedMessageCount();
// The cursor SetCursor chose last (0: hidden) and ShowCursor's display count.
HCURSOR CurrentCursor();
int CursorDisplayCount();

// The next count calls of SetTimer fail and return 0.
void FailNextSetTimers(unsigned count);

}  // namespace win16::user::testing
