/*
 * Gives tests a narrow way into USER by forwarding each function to one call in the module that
 * owns the state, keeping none here.
 */
#include "win16/user/user_testing.h"

#include "win16/user/cursor.h"
#include "win16/user/hooks.h"
#include "win16/user/message_queue.h"
#include "win16/user/timer.h"
#include "win16/user/window_class.h"
#include "win16/user/window_tree.h"

namespace win16::user::testing {

size_t LiveWindowCount() { return WindowCount(); }
size_t LiveTimerCount() { return TimerCount(); }
size_t LiveHookCount() { return HookCount(); }
size_t LiveClassCount() { return ClassCount(); }
std::vector<HWND> WindowList() { return AllWindows(); }
// The user:: prefix is needed: unqualified, the name would find this function first and call
// itself without end.
size_t QueuedMessageCount() { return user::QueuedMessageCount(); }
HCURSOR CurrentCursor() { return user::CurrentCursor(); }
int CursorDisplayCount() { return user::CursorDisplayCount(); }
void FailNextSetTimers(unsigned count) { user::FailNextSetTimers(count); }

}  // namespace win16::user::testing
