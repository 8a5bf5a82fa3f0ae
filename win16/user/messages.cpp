/*
 * Carries messages to window procedures and turns key presses into character messages.
 * DispatchMessage ends in SendMessage, which calls the procedure directly without touching the
 * queue, unless a timer message names a callback. TranslateMessage works on a key message already
 * retrieved and puts the character at the front of the queue, so it is read before later input.
 */
#include "win16/host/host.h"
#include "win16/user/input_keys.h"
#include "win16/user/message_queue.h"
#include "win16/user/timer.h"
#include "win16/user/window_procs.h"
#include "win16/user/window_tree.h"

using namespace win16::user;

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    const Window* w = WindowOf(hwnd);
    if (w == nullptr || w->proc == nullptr)
        return 0;
    return w->proc(hwnd, msg, wParam, lParam);
}

LRESULT CallWindowProc(WNDPROC lpPrevWndFunc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (lpPrevWndFunc == nullptr)
        return 0;
    // What GetWindowLong(GWL_WNDPROC) or SetWindowLong returned arrives here as a token cast to a
    // procedure; a pointer is 64 bits wide and the token only 32.
    const auto value = reinterpret_cast<uintptr_t>(lpPrevWndFunc);
    if (value <= UINT32_MAX) {
        if (const WNDPROC proc = WindowProcOfToken(static_cast<LONG>(value)))
            return proc(hwnd, msg, wParam, lParam);
    }
    return lpPrevWndFunc(hwnd, msg, wParam, lParam);
}

LONG DispatchMessage(const MSG* lpmsg)
{
    if (lpmsg == nullptr)
        return 0;
    if (lpmsg->message == WM_TIMER && lpmsg->lParam != 0) {
        // A token that yields no procedure leaves the timer message to the window procedure below.
        if (const TIMERPROC proc = TimerProcOfToken(lpmsg->lParam)) {
            // The callback gets the time of the call, not the time stamped on the message.
            proc(lpmsg->hwnd, WM_TIMER, lpmsg->wParam, win16::host::Current().NowMs());
            return 0;
        }
    }
    return SendMessage(lpmsg->hwnd, lpmsg->message, lpmsg->wParam, lpmsg->lParam);
}

BOOL TranslateMessage(const MSG* lpmsg)
{
    if (lpmsg == nullptr || (lpmsg->message != WM_KEYDOWN && lpmsg->message != WM_SYSKEYDOWN))
        return FALSE;
    const BYTE character = CharacterOfKeyData(lpmsg->lParam);
    if (character == 0)
        return FALSE;
    // The copy keeps the key's window, lParam, time and position; only the message and wParam
    // change.
    MSG typed = *lpmsg;
    typed.message = lpmsg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    typed.wParam = character;
    PostNext(typed);
    return TRUE;
}
