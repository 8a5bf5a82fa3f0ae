#include "win16/user/message_queue.h"

#include <deque>
#include <optional>

#include "win16/host/host.h"
#include "win16/user/input_state.h"
#include "win16/user/painting.h"
#include "win16/user/timer.h"
#include "win16/user/window_tree.h"

namespace win16::user {

namespace {

struct Queue {
    std::deque<MSG> messages;
    bool quit = false;
    INT exit_code = 0;
    DWORD last_time = 0;
    POINT last_pos{};
};

Queue& TheQueue()
{
    static Queue queue;
    return queue;
}

std::optional<MSG> TakePosted(const MessageFilter& filter, bool remove)
{
    auto& messages = TheQueue().messages;
    for (auto it = messages.begin(); it != messages.end(); ++it) {
        if (!filter.AcceptsWindow(it->hwnd) || !filter.Accepts(it->message))
            continue;
        const MSG msg = *it;
        if (remove)
            messages.erase(it);
        return msg;
    }
    return std::nullopt;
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

uint32_t Now() { return host::Current().NowMs(); }

MSG Stamped(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return MSG{hwnd, message, wParam, lParam, Now(), CursorPosition()};
}

bool Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (hwnd != 0 && WindowOf(hwnd) == nullptr)
        return false;
    TheQueue().messages.push_back(Stamped(hwnd, message, wParam, lParam));
    return true;
}

void PostNext(const MSG& msg) { TheQueue().messages.push_front(msg); }

void DropMessagesFor(HWND hwnd)
{
    std::erase_if(TheQueue().messages, [hwnd](const MSG& msg) { return msg.hwnd == hwnd; });
}

size_t QueuedMessageCount() { return TheQueue().messages.size(); }

void ResetQueue() { TheQueue() = Queue{}; }

}  // namespace win16::user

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
        // Nothing to hand out: the host waits for input, or for the next timer this loop could take.
        const std::optional<uint32_t> deadline =
            filter.Accepts(WM_TIMER) ? win16::user::NextTimerDue(filter.hwnd) : std::nullopt;
        win16::host::Current().WaitForEvent(deadline);
    }
}

BOOL PeekMessage(LPMSG lpmsg, HWND hwnd, UINT uFilterFirst, UINT uFilterLast, UINT fuRemove)
{
    const MessageFilter filter{hwnd, uFilterFirst, uFilterLast};
    std::optional<MSG> msg = win16::user::Retrieve(filter, (fuRemove & PM_REMOVE) != 0);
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
