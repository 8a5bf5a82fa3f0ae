#pragma once
// Timers at the platform's resolution: intervals are whole ticks of the host clock, due times fall on
// tick boundaries, and a timer that comes due while the queue is busy gives one WM_TIMER, not one
// per missed interval.
#include <cstdint>
#include <optional>

#include "win16/user.h"

namespace win16::user {

// The WM_TIMER of the earliest due timer of the window (any window for 0). With remove the timer
// starts its next interval from the current tick.
std::optional<MSG> TakeDueTimer(HWND hwnd, bool remove);
// When the next timer of the window (any for 0) comes due.
std::optional<uint32_t> NextTimerDue(HWND hwnd);
// The callback a WM_TIMER's lParam stands for; nullptr when it stands for none.
TIMERPROC TimerProcOfToken(LPARAM token);

void KillTimersOf(HWND hwnd);
size_t TimerCount();
void FailNextSetTimers(unsigned count);
void ResetTimers(uint32_t tick_ms);

}  // namespace win16::user
