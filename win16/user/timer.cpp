/*
 * Keeps all timers in one list and turns them into WM_TIMER messages when asked; nothing fires by
 * itself. SetTimer rounds the timeout to ticks, TakeDueTimer picks the earliest due timer and
 * rearms it, and TimerProcOfToken maps the message's lParam back to the callback. ResetTimers
 * replaces the whole state and sets the tick length the arithmetic uses.
 */
#include "win16/user/timer.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "win16/user/far_pointer.h"
#include "win16/user/message_time.h"
#include "win16/user/window_tree.h"

namespace win16::user {

namespace {

struct Timer {
    HWND hwnd = 0;
    UINT id = 0;
    uint64_t interval_ticks = 1;
    uint64_t due_ms = 0;
    TIMERPROC proc = nullptr;
};

struct Timers {
    std::vector<Timer> timers;  // in the order they were set
    // Filled as messages are built and not trimmed when a timer is killed, so a message already
    // taken still finds its callback.
    std::unordered_map<LPARAM, TIMERPROC> procs;
    uint32_t tick_ms = 55;
    unsigned failures_pending = 0;
};

Timers& TheTimers()
{
    static Timers timers;
    return timers;
}

uint64_t DueFrom(uint64_t now_ms, uint64_t interval_ticks)
{
    const uint64_t tick = TheTimers().tick_ms;
    // Counts from the start of the current tick. With 55 ms ticks, now 130 and interval 2 give (2
    // + 2) * 55 = 220, so the first wait can be shorter than the full interval.
    return (now_ms / tick + interval_ticks) * tick;
}

Timer* Find(HWND hwnd, UINT id)
{
    for (Timer& t : TheTimers().timers)
        if (t.hwnd == hwnd && t.id == id)
            return &t;
    return nullptr;
}

// A window-less timer with a callback gets an id of its own.
UINT FreshId()
{
    // The lowest unused id: with 1 and 3 taken it gives 2.
    UINT id = 1;
    while (Find(0, id) != nullptr)
        ++id;
    return id;
}

LPARAM TokenOf(TIMERPROC proc)
{
    if (proc == nullptr)
        return 0;
    const LPARAM token = PermanentFarPointer(reinterpret_cast<const void*>(proc));
    TheTimers().procs[token] = proc;
    return token;
}

}  // namespace

std::optional<MSG> TakeDueTimer(HWND hwnd, bool remove)
{
    const uint64_t now = Now();
    Timer* due = nullptr;
    for (Timer& t : TheTimers().timers) {
        if ((hwnd != 0 && t.hwnd != hwnd) || t.due_ms > now)
            continue;
        // The strict comparison lets the timer earlier in the list win a tie.
        if (due == nullptr || t.due_ms < due->due_ms)
            due = &t;
    }
    if (due == nullptr)
        return std::nullopt;
    const MSG msg = Stamped(due->hwnd, WM_TIMER, static_cast<WPARAM>(due->id), TokenOf(due->proc));
    // Rearmed from now, not from the old due time, so missed intervals are skipped: a two-tick
    // timer due at 220 but taken at 400 is next due at 495. Without remove it stays due and is
    // reported again.
    if (remove)
        due->due_ms = DueFrom(now, due->interval_ticks);
    return msg;
}

std::optional<uint32_t> NextTimerDue(HWND hwnd)
{
    std::optional<uint64_t> next;
    for (const Timer& t : TheTimers().timers)
        if ((hwnd == 0 || t.hwnd == hwnd) && (!next || t.due_ms < *next))
            next = t.due_ms;
    if (!next)
        return std::nullopt;
    // Times beyond 32 bits are capped rather than wrapped to an early one.
    return static_cast<uint32_t>(std::min<uint64_t>(*next, UINT32_MAX));
}

TIMERPROC TimerProcOfToken(LPARAM token)
{
    const auto& procs = TheTimers().procs;
    const auto it = procs.find(token);
    return it == procs.end() ? nullptr : it->second;
}

void KillTimersOf(HWND hwnd)
{
    std::erase_if(TheTimers().timers, [hwnd](const Timer& t) { return t.hwnd == hwnd; });
}

size_t TimerCount() { return TheTimers().timers.size(); }

void ResetTimers(uint32_t tick_ms)
{
    Timers& timers = TheTimers();
    timers = Timers{};
    // At least 1, because the tick length is a divisor.
    timers.tick_ms = std::max<uint32_t>(tick_ms, 1);
}

void FailNextSetTimers(unsigned count) { TheTimers().failures_pending = count; }

}  // namespace win16::user

UINT SetTimer(HWND hwnd, UINT idTimer, UINT uTimeout, TIMERPROC tmprc)
{
    using namespace win16::user;
    Timers& timers = TheTimers();
    // Tested before the arguments, so a call that would be rejected anyway also uses up one
    // failure.
    if (timers.failures_pending > 0) {
        --timers.failures_pending;
        return 0;
    }
    if (hwnd != 0 && WindowOf(hwnd) == nullptr)
        return 0;
    if (hwnd == 0 && tmprc == nullptr)
        return 0;
    // Rounds up to whole ticks, at least one: at 55 ms, a timeout of 100 gives 2 and 0 gives 1.
    // Widening first keeps the sum from wrapping.
    const uint64_t ticks = std::max<uint64_t>(1, (uint64_t{uTimeout} + timers.tick_ms - 1) / timers.tick_ms);
    const uint64_t due = DueFrom(Now(), ticks);
    // The caller's id is ignored without a window, so such a call adds a timer and never replaces
    // one.
    if (hwnd == 0)
        idTimer = FreshId();
    // Setting the same window and id again restarts the timer in place, with the new callback.
    if (Timer* existing = Find(hwnd, idTimer)) {
        existing->interval_ticks = ticks;
        existing->due_ms = due;
        existing->proc = tmprc;
        return idTimer;
    }
    timers.timers.push_back(Timer{hwnd, idTimer, ticks, due, tmprc});
    return idTimer;
}

BOOL KillTimer(HWND hwnd, UINT idTimer)
{
    using namespace win16::user;
    auto& list = TheTimers().timers;
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&](const Timer& t) { return t.hwnd == hwnd && t.id == idTimer; });
    if (it == list.end())
        return FALSE;
    list.erase(it);
    return TRUE;
}
