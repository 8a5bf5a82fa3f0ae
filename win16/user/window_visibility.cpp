/*
 * Switches WS_VISIBLE and WS_DISABLED in a window's style and carries out what follows for the
 * screen, activation and messages. ShowWindow sends WM_SHOWWINDOW first and then calls the
 * message-free reveal or conceal step, which does nothing if the bit already has the wanted value.
 * Both steps call WindowTreeChanged right after changing the bit, before they repaint or expose
 * anything.
 */
#include "win16/user/window_visibility.h"

#include "win16/user/activation.h"
#include "win16/user/painting.h"
#include "win16/user/save_bits.h"
#include "win16/user/window_geometry.h"
#include "win16/user/window_tree.h"

namespace win16::user {

void RevealWindow(HWND hwnd)
{
    Window* w = WindowOf(hwnd);
    if (w == nullptr || (w->style & WS_VISIBLE) != 0)
        return;
    const Window* parent = w->IsChild() ? WindowOf(w->parent) : nullptr;
    // Saving has to come before the invalidation, while the screen still holds what lies beneath.
    // A child is skipped when its parent is missing or not shown.
    if (!w->IsChild() || (parent != nullptr && IsShown(*parent)))
        SaveBitsUnder(*w);
    w->style |= WS_VISIBLE;
    WindowTreeChanged();
    InvalidateWindowTree(hwnd);
}

void ConcealWindow(HWND hwnd)
{
    Window* w = WindowOf(hwnd);
    if (w == nullptr || (w->style & WS_VISIBLE) == 0)
        return;
    // Both values are taken while WS_VISIBLE is still set, so they describe the window as it stood
    // on screen.
    const bool was_shown = IsShown(*w);
    const RECT covered = WindowScreenRect(*w);
    w->style &= ~static_cast<DWORD>(WS_VISIBLE);
    WindowTreeChanged();
    if (!was_shown)
        DiscardSavedBits(hwnd);
    else if (!RestoreBitsUnder(*w))
        ExposeBelow(*w, RectList{covered});
    WindowLeaving(hwnd);
}

}  // namespace win16::user

using namespace win16::user;

BOOL ShowWindow(HWND hwnd, INT nCmdShow)
{
    const Window* w = WindowOf(hwnd);
    if (w == nullptr)
        return FALSE;
    // Read before any message goes out, because the result is the earlier visibility, not success:
    // SW_SHOWNA on a hidden window reveals it and returns FALSE.
    const bool was_visible = (w->style & WS_VISIBLE) != 0;
    if (nCmdShow == SW_HIDE) {
        if (was_visible) {
            SendMessage(hwnd, WM_SHOWWINDOW, FALSE, 0);
            ConcealWindow(hwnd);
        }
        return was_visible ? TRUE : FALSE;
    }
    const bool activate = !w->IsChild() && nCmdShow != SW_SHOWNOACTIVATE && nCmdShow != SW_SHOWNA &&
                          nCmdShow != SW_SHOWMINIMIZED && nCmdShow != SW_MINIMIZE;
    if (!was_visible) {
        SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
        RevealWindow(hwnd);
    }
    // A WM_SHOWWINDOW handler can destroy the window, so the handle is looked up again and w is
    // not used after the send.
    if (activate && WindowOf(hwnd) != nullptr)
        Activate(hwnd, WA_ACTIVE);
    return was_visible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd)
{
    const Window* w = WindowOf(hwnd);
    return w != nullptr && IsShown(*w) ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd)
{
    const Window* w = WindowOf(hwnd);
    return w != nullptr && (w->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL fEnable)
{
    Window* w = WindowOf(hwnd);
    if (w == nullptr)
        return FALSE;
    const bool was_disabled = (w->style & WS_DISABLED) != 0;
    // Nothing is sent when the state already matches. Otherwise the bit changes before WM_ENABLE,
    // so a handler asking IsWindowEnabled gets the new answer.
    if (fEnable && was_disabled) {
        w->style &= ~static_cast<DWORD>(WS_DISABLED);
        SendMessage(hwnd, WM_ENABLE, TRUE, 0);
    } else if (!fEnable && !was_disabled) {
        w->style |= WS_DISABLED;
        WindowLeaving(hwnd, true);
        SendMessage(hwnd, WM_ENABLE, FALSE, 0);
    }
    return was_disabled ? TRUE : FALSE;
}
