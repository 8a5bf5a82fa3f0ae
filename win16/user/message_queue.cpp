#include "win16/user/message_queue.h"

#include <algorithm>
#include <deque>
#include <optional>

#include "win16/host/host.h"
#include "win16/host/run_end.h"
#include "win16/user/input_routing.h"
#include "win16/user/input_state.h"
#include "win16/user/key_repeats.h"
#include "win16/user/message_time.h"
#include "win16/user/painting.h"
#include "win16/user/pointer_window.h"
#include "win16/user/present.h"
#include "win16/user/timer.h"
#include "win16/user/window_tree.h"

namespace win16::user {

namespace {

struct Entry {
    MSG msg{};
    std::optional<KeyChange> key;
    // A key change alone: its message found no window, or its window went away before it was read.
    bool bare = false;
    // A key message: its window is the one the keyboard goes to when it is taken (msg.hwnd is 0).
    bool to_keyboard = false;
};

struct Queue {
    std::deque<Entry> entries;
    bool quit = false;
    INT exit_code = 0;
    std::optional<host::RunEnd> end;  // the host ended the run
    DWORD last_time = 0;
    POINT last_pos{};
};

Queue& TheQueue()
{
    static Queue queue;
    return queue;
}

bool IsBare(const Entry& e) { return e.bare; }

// The key state, and the keys held, follow each change in its turn.
void PassChange(KeyChange change)
{
    KeyChangeRetrieved(change);
    if (!change.down)
        KeyCameUp(change.virtual_key);
}

// The bare key changes among the first count entries reach the key state, in their order.
void PassBareChanges(std::deque<Entry>& entries, size_t count)
{
    const auto stop = entries.begin() + static_cast<std::ptrdiff_t>(count);
    for (auto it = entries.begin(); it != stop; ++it)
        if (IsBare(*it))
            PassChange(*it->key);
    entries.erase(std::remove_if(entries.begin(), stop, IsBare), stop);
}

// The window an entry goes to if taken now, with key_target where the keyboard goes.
HWND AddressOf(const Entry& e, HWND key_target) { return e.to_keyboard ? key_target : e.msg.hwnd; }

// A key that, taken now, would reach no window: none has the keyboard, or it repeats a key held
// since it went down in another window.
bool GoesNowhere(const Entry& e, HWND key_target)
{
    return e.to_keyboard && (key_target == 0 || IsStrayRepeat(e.msg, key_target));
}

// Removing a message passes on the bare key changes queued before it, then its own; with nothing
// to hand out, those at the head still pass. A key the removal comes to while it would reach no
// window is dropped, its change kept in its turn.
std::optional<MSG> TakePosted(const MessageFilter& filter, bool remove)
{
    auto& entries = TheQueue().entries;
    const HWND key_target = KeyTarget();
    const auto found = std::find_if(entries.begin(), entries.end(), [&filter, key_target](const Entry& e) {
        if (IsBare(e) || GoesNowhere(e, key_target))
            return false;
        return filter.AcceptsWindow(AddressOf(e, key_target)) && filter.Accepts(e.msg.message);
    });
    if (!remove) {
        if (found == entries.end())
            return std::nullopt;
        MSG msg = found->msg;
        msg.hwnd = AddressOf(*found, key_target);
        return msg;
    }
    for (auto it = entries.begin(); it != found; ++it)
        if (!IsBare(*it) && GoesNowhere(*it, key_target) && filter.Accepts(it->msg.message))
            it->bare = true;
    if (found == entries.end()) {
        const auto head = std::find_if_not(entries.begin(), entries.end(), IsBare);
        PassBareChanges(entries, static_cast<size_t>(head - entries.begin()));
        return std::nullopt;
    }
    Entry taken = *found;
    taken.msg.hwnd = AddressOf(taken, key_target);
    const auto before = static_cast<size_t>(found - entries.begin());
    entries.erase(found);
    PassBareChanges(entries, before);
    if (taken.key)
        PassChange(*taken.key);
    if (taken.to_keyboard)
        KeyTaken(taken.msg);
    return taken.msg;
}

std::optional<MSG> TakeQuit(const MessageFilter& filter, bool remove)
{
    Queue& queue = TheQueue();
    if (!queue.quit || !filter.Accepts(WM_QUIT))
        return std::nullopt;
    if (remove)
        queue.quit = false;
    return Stamped(0, WM_QUIT, static_cast<WPARAM>(queue.exit_code), 0);
}

std::optional<MSG> TakePaint(const MessageFilter& filter)
{
    if (!filter.Accepts(WM_PAINT))
        return std::nullopt;
    const HWND hwnd = WindowNeedingPaint(filter.hwnd);
    if (hwnd == 0)
        return std::nullopt;
    return Stamped(hwnd, WM_PAINT, 0, 0);
}

std::optional<MSG> Retrieve(const MessageFilter& filter, bool remove)
{
    std::optional<MSG> msg = TakePosted(filter, remove);
    if (!msg)
        msg = TakeQuit(filter, remove);
    if (!msg)
        msg = TakePaint(filter);
    if (!msg && filter.Accepts(WM_TIMER))
        msg = TakeDueTimer(filter.hwnd, remove);
    if (msg) {
        Queue& queue = TheQueue();
        queue.last_time = msg->time;
        queue.last_pos = msg->pt;
    }
    return msg;
}

}  // namespace

bool Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return PostInput(hwnd, message, wParam, lParam, std::nullopt);
}

bool PostInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, std::optional<KeyChange> change)
{
    if (hwnd != 0 && WindowOf(hwnd) == nullptr)
        return false;
    TheQueue().entries.push_back(Entry{Stamped(hwnd, message, wParam, lParam), change});
    return true;
}

void PostKey(UINT message, WPARAM wParam, LPARAM lParam, KeyChange change)
{
    TheQueue().entries.push_back(Entry{Stamped(0, message, wParam, lParam), change, false, true});
}

void QueueKeyChange(KeyChange change) { TheQueue().entries.push_back(Entry{MSG{}, change, true}); }

void PostNext(const MSG& msg) { TheQueue().entries.push_front(Entry{msg, std::nullopt}); }

void DropMessagesFor(HWND hwnd)
{
    auto& entries = TheQueue().entries;
    for (Entry& e : entries)
        if (!IsBare(e) && !e.to_keyboard && e.msg.hwnd == hwnd)
            e.bare = true;
    std::erase_if(entries, [](const Entry& e) { return IsBare(e) && !e.key; });
}

size_t QueuedMessageCount()
{
    const auto& entries = TheQueue().entries;
    return entries.size() - static_cast<size_t>(std::count_if(entries.begin(), entries.end(), IsBare));
}

void ResetQueue() { TheQueue() = Queue{}; }

}  // namespace win16::user

namespace win16::host {

void EndRun(RunEnd end)
{
    auto& queue = user::TheQueue();
    if (queue.end)
        return;
    queue.end = std::move(end);
    queue.quit = true;
}

const std::optional<RunEnd>& EndOfRun() { return user::TheQueue().end; }

}  // namespace win16::host

using win16::user::MessageFilter;

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return win16::user::Post(hwnd, msg, wParam, lParam) ? TRUE : FALSE;
}

void PostQuitMessage(INT nExitCode)
{
    auto& queue = win16::user::TheQueue();
    queue.quit = true;
    queue.exit_code = nExitCode;
}

BOOL GetMessage(LPMSG lpmsg, HWND hwnd, UINT uMsgFilterMin, UINT uMsgFilterMax)
{
    const MessageFilter filter{hwnd, uMsgFilterMin, uMsgFilterMax};
    for (;;) {
        if (std::optional<MSG> msg = win16::user::Retrieve(filter, true)) {
            if (lpmsg != nullptr)
                *lpmsg = *msg;
            return msg->message == WM_QUIT ? FALSE : TRUE;
        }
        if (win16::user::MoveMouseOverNewWindow())
            continue;
        // Once the host has ended the run nothing more comes: a loop that asks again, however often
        // and whatever its filter, is told to quit again rather than wait.
        const auto& queue = win16::user::TheQueue();
        if (queue.end) {
            if (lpmsg != nullptr)
                *lpmsg = win16::user::Stamped(0, WM_QUIT, static_cast<WPARAM>(queue.exit_code), 0);
            return FALSE;
        }
        // Nothing to hand out: the host waits for input, or for the next timer this loop could take.
        const std::optional<uint32_t> deadline =
            filter.Accepts(WM_TIMER) ? win16::user::NextTimerDue(filter.hwnd) : std::nullopt;
        win16::user::PresentFrame();
        // Showing the frame may end the run (an output that cannot be written, a grab refused).
        if (!queue.end)
            win16::host::Current().WaitForEvent(deadline);
    }
}

BOOL PeekMessage(LPMSG lpmsg, HWND hwnd, UINT uFilterFirst, UINT uFilterLast, UINT fuRemove)
{
    const MessageFilter filter{hwnd, uFilterFirst, uFilterLast};
    std::optional<MSG> msg = win16::user::Retrieve(filter, (fuRemove & PM_REMOVE) != 0);
    if (!msg && win16::user::MoveMouseOverNewWindow())
        msg = win16::user::Retrieve(filter, (fuRemove & PM_REMOVE) != 0);
    if (!msg)
        return FALSE;
    if (lpmsg != nullptr)
        *lpmsg = *msg;
    return TRUE;
}

DWORD GetMessagePos()
{
    const POINT pt = win16::user::TheQueue().last_pos;
    return static_cast<DWORD>(MAKELONG(pt.x, pt.y));
}

LONG GetMessageTime() { return static_cast<LONG>(win16::user::TheQueue().last_time); }
