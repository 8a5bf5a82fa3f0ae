#pragma once
// The task's queue: posted and input messages in one FIFO, the quit flag, and the order in which
// GetMessage and PeekMessage hand them out (posted and input, WM_QUIT, WM_PAINT, WM_TIMER). Mouse
// input is addressed as it arrives, key input as it is taken.
#include <cstdint>
#include <optional>

#include "win16/user.h"
#include "win16/user/key_table.h"

namespace win16::user {

struct MessageFilter {
    HWND hwnd = 0;  // 0: any window
    UINT first = 0;
    UINT last = 0;  // first and last both 0: any message

    bool Accepts(UINT message) const { return (first == 0 && last == 0) || (message >= first && message <= last); }
    bool AcceptsWindow(HWND target) const { return hwnd == 0 || hwnd == target; }
};

// Queues a message with the host's time and the cursor position; returns false for a stale window.
bool Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Queues an input message with the key change it brings; GetKeyState sees the change once the
// message is retrieved and removed.
bool PostInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, std::optional<KeyChange> change);
// Queues a key message without a window: GetMessage or PeekMessage gives it the window the
// keyboard goes to when it takes it (see KeyTarget), or drops it when there is none.
void PostKey(UINT message, WPARAM wParam, LPARAM lParam, KeyChange change);
// A press or release that reaches no window still changes the key state, in its turn.
void QueueKeyChange(KeyChange change);
// Queues a message to be handed out before everything else (the character of a key just retrieved).
void PostNext(const MSG& msg);
// Forgets what is queued for a window that is going away; key changes among it stay in their turn.
void DropMessagesFor(HWND hwnd);

// The messages waiting to be handed out.
size_t QueuedMessageCount();
void ResetQueue();

}  // namespace win16::user
