#pragma once
// Starting USER afresh: every window, class, timer, hook and queued message forgotten.
#include <cstdint>

namespace win16::user {

void ResetUser(uint32_t tick_ms);

}  // namespace win16::user
