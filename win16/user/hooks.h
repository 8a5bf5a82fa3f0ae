#pragma once
// The message-filter hook chain. The dialog manager, message boxes and menus hand every message of
// their loops to it before handling the message.
#include "win16/user.h"

namespace win16::user {

// Calls the most recently installed message-filter hook with code (MSGF_DIALOGBOX, ...); true when
// the hook consumed the message.
bool CallMessageFilter(MSG* msg, int code);

size_t HookCount();
void ResetHooks();

}  // namespace win16::user
