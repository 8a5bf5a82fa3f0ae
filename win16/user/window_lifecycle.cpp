/*
 * Creates and destroys windows, telling their procedures at each stage. CreateWindowEx builds a
 * record from the class, adds it to the handle table, links it into the z-order and only then
 * sends WM_NCCREATE and WM_CREATE. DestroyWindow takes owned windows first, hides the window, and
 * lets SendDestroyMessages walk the subtree. Since a procedure can destroy windows while handling
 * a message, code here looks the handle up again after sending before it relies on the window.
 */
#include "win16/user/activation.h"
#include "win16/user/far_pointer.h"
#include "win16/user/message_queue.h"
#include "win16/user/save_bits.h"
#include "win16/user/timer.h"
#include "win16/user/window_class.h"
#include "win16/user/window_tree.h"
#include "win16/user/window_visibility.h"

namespace win16::user {

namespace {

// WM_DESTROY goes to a window before its children, WM_NCDESTROY after them.
void SendDestroyMessages(HWND hwnd)
{
    Window* w = WindowOf(hwnd);
    if (w == nullptr)
        return;
    // Set on children as well, so a DestroyWindow call for one of them from inside a handler
    // returns FALSE and does not start a second teardown.
    w->destroying = true;
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    if (w = WindowOf(hwnd); w == nullptr)
        return;
    // A copy, because each child's RemoveWindow erases it from this window's own list during the
    // loop.
    const std::vector<HWND> children = w->children;
    for (HWND child : children)
        SendDestroyMessages(child);
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    // Timers, queued messages and saved bits are looked up by handle, so they go before the handle
    // itself is given up.
    KillTimersOf(hwnd);
    DropMessagesFor(hwnd);
    DiscardSavedBits(hwnd);
    RemoveWindow(hwnd);
}

}  // namespace

}  // namespace win16::user

using namespace win16::user;

HWND CreateWindowEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, INT x, INT y,
                    INT nWidth, INT nHeight, HWND hwndParent, HMENU hmenu, HINSTANCE hinst, LPVOID lpvCreateParams)
{
    const WindowClass* cls = FindClass(lpszClassName, hinst);
    if (cls == nullptr)
        return 0;
    Window window;
    window.cls = cls;
    window.proc = cls->proc;
    // The window stays hidden while its procedure handles the creation messages; ShowWindow below
    // makes it visible if WS_VISIBLE was asked for.
    window.style = dwStyle & ~static_cast<DWORD>(WS_VISIBLE);
    window.ex_style = dwExStyle;
    window.instance = hinst;
    if ((dwStyle & WS_CHILD) != 0) {
        if (WindowOf(hwndParent) == nullptr)
            return 0;
        window.parent = hwndParent;
        // For a child the hmenu argument carries the control id, not a menu.
        window.id = hmenu;
    } else if (hwndParent != 0) {
        // The owner of a popup is a top-level window; the windows a topmost window owns are topmost too.
        if (WindowOf(hwndParent) == nullptr)
            return 0;
        // An owner given as a child window is replaced by the top-level window containing it.
        window.owner = TopLevelOf(hwndParent);
        if (const Window* owner = WindowOf(window.owner); owner != nullptr && owner->IsTopmost())
            window.ex_style |= WS_EX_TOPMOST;
    }
    window.rect = RECT{x, y, static_cast<INT>(x + nWidth), static_cast<INT>(y + nHeight)};
    window.text = lpszWindowName != nullptr ? lpszWindowName : "";
    window.extra.assign(static_cast<size_t>(cls->cb_wnd_extra), 0);
    // The record is moved from here on, so later steps go through the handle.
    const HWND hwnd = AddWindow(std::move(window));
    if (hwnd == 0)
        return 0;
    LinkWindow(hwnd);

    CREATESTRUCT cs{lpvCreateParams, hinst, hmenu, hwndParent, nHeight, nWidth, y, x, static_cast<LONG>(dwStyle),
                    lpszWindowName, lpszClassName, dwExStyle};
    const FarPointer create_struct(&cs);
    // A zero answer to WM_NCCREATE refuses the window, while WM_CREATE refuses with -1. Either way
    // the linked window needs the full DestroyWindow, not just removal from the table.
    if (SendMessage(hwnd, WM_NCCREATE, 0, create_struct.Token()) == 0) {
        DestroyWindow(hwnd);
        return 0;
    }
    if (WindowOf(hwnd) == nullptr)
        return 0;
    if (SendMessage(hwnd, WM_CREATE, 0, create_struct.Token()) == -1) {
        DestroyWindow(hwnd);
        return 0;
    }
    if (WindowOf(hwnd) == nullptr)
        return 0;
    if ((dwStyle & WS_VISIBLE) != 0)
        ShowWindow(hwnd, SW_SHOW);
    // Showing can run window code too, so the handle is returned only if the window outlived it.
    return WindowOf(hwnd) != nullptr ? hwnd : 0;
}

BOOL DestroyWindow(HWND hwnd)
{
    Window* w = WindowOf(hwnd);
    if (w == nullptr || w->destroying)
        return FALSE;
    // Marked before the owned windows are destroyed, so a handler that calls back for this window
    // cannot start over.
    w->destroying = true;
    for (HWND owned : OwnedWindows(hwnd))
        DestroyWindow(owned);
    ConcealWindow(hwnd);
    WindowLeaving(hwnd);
    SendDestroyMessages(hwnd);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) { return WindowOf(hwnd) != nullptr ? TRUE : FALSE; }
