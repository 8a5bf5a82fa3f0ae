/*
 * Keeps one active window and one focus window for the whole program and sends the messages that
 * go with a change. Apart from a reset, Activate and MoveFocus make the changes; SetActiveWindow,
 * SetFocus and WindowLeaving check their case and then go through these two. A message runs a
 * window procedure that may move the focus, activate something else or destroy a window, which is
 * why the shared state and the handles are tested again between steps.
 */
#include "win16/user/activation.h"

#include "win16/user.h"
#include "win16/user/input_state.h"
#include "win16/user/painting.h"
#include "win16/user/window_tree.h"

namespace win16::user {

namespace {

struct Activation {
    HWND active = 0;
    HWND focus = 0;
};

Activation& TheActivation()
{
    static Activation activation;
    return activation;
}

bool CanTakeActivation(HWND hwnd, HWND leaving)
{
    const Window* w = WindowOf(hwnd);
    return w != nullptr && hwnd != leaving && !w->IsChild() && !w->destroying && (w->style & WS_VISIBLE) != 0 &&
           (w->style & WS_DISABLED) == 0 && !IsWithin(w->owner, leaving);
}

// The owner comes first, then the first suitable window in the order of TopLevelWindows; 0 means
// that nothing can take over.
HWND NextToActivate(HWND leaving)
{
    if (const Window* w = WindowOf(leaving); w != nullptr && CanTakeActivation(w->owner, leaving))
        return w->owner;
    for (HWND top : TopLevelWindows())
        if (CanTakeActivation(top, leaving))
            return top;
    return 0;
}

}  // namespace

HWND ActiveWindow() { return TheActivation().active; }

HWND FocusWindow() { return TheActivation().focus; }

HWND MoveFocus(HWND hwnd)
{
    Activation& a = TheActivation();
    const HWND previous = a.focus;
    if (previous == hwnd)
        return previous;
    // Stored before any message goes out, so a WM_KILLFOCUS handler that asks GetFocus already
    // sees the new window.
    a.focus = hwnd;
    if (WindowOf(previous) != nullptr)
        SendMessage(previous, WM_KILLFOCUS, hwnd, 0);
    // The WM_KILLFOCUS handler may have moved the focus on; a WM_SETFOCUS would then tell hwnd of
    // a focus it no longer has.
    if (hwnd != 0 && a.focus == hwnd && WindowOf(hwnd) != nullptr)
        SendMessage(hwnd, WM_SETFOCUS, previous, 0);
    return previous;
}

bool Activate(HWND hwnd, WORD state, bool forced, bool give_focus)
{
    Activation& a = TheActivation();
    const HWND previous = a.active;
    if (hwnd == previous)
        return true;
    if (hwnd != 0) {
        const Window* w = WindowOf(hwnd);
        if (w == nullptr || w->IsChild())
            return false;
    }
    if (WindowOf(previous) != nullptr) {
        if (SendMessage(previous, WM_NCACTIVATE, FALSE, 0) == 0 && !forced)
            return false;
        SendMessage(previous, WM_ACTIVATE, WA_INACTIVE, MAKELONG(hwnd, 0));
        if (hwnd == 0)
            SendMessage(previous, WM_ACTIVATEAPP, FALSE, 0);
    }
    // The window may have gone while the old one was told.
    if (hwnd != 0 && WindowOf(hwnd) == nullptr)
        hwnd = 0;
    const bool task_was_active = a.active != 0;
    a.active = hwnd;
    if (hwnd == 0) {
        MoveFocus(0);
        return true;
    }
    RestackWithRepaint(hwnd, [hwnd] { return BringToTop(hwnd); });
    if (!task_was_active)
        SendMessage(hwnd, WM_ACTIVATEAPP, TRUE, 0);
    SendMessage(hwnd, WM_NCACTIVATE, TRUE, 0);
    SendMessage(hwnd, WM_ACTIVATE, state, MAKELONG(previous, 0));
    // A WM_ACTIVATE handler that put the focus on a child keeps it there.
    if (give_focus && a.active == hwnd && !IsWithin(a.focus, hwnd))
        MoveFocus(hwnd);
    return true;
}

void WindowLeaving(HWND hwnd, bool keeps_activation)
{
    Activation& a = TheActivation();
    if (IsWithin(CaptureWindow(), hwnd))
        SetCaptureWindow(0);
    if (!keeps_activation && a.active == hwnd)
        Activate(NextToActivate(hwnd), WA_ACTIVE, true);
    // A child hands the focus to its parent, a top-level window to nobody. This runs after the
    // activation has passed on, since that may already have taken the focus out of hwnd.
    if (IsWithin(a.focus, hwnd)) {
        const Window* w = WindowOf(hwnd);
        const HWND parent = w != nullptr && w->IsChild() ? w->parent : 0;
        MoveFocus(parent);
    }
}

void ResetActivation() { TheActivation() = Activation{}; }

}  // namespace win16::user

using namespace win16::user;

HWND GetActiveWindow() { return ActiveWindow(); }

HWND SetActiveWindow(HWND hwnd)
{
    const HWND previous = ActiveWindow();
    const Window* w = WindowOf(hwnd);
    if (w == nullptr || w->IsChild())
        return 0;
    return Activate(hwnd, WA_ACTIVE) ? previous : 0;
}

HWND GetFocus() { return FocusWindow(); }

HWND SetFocus(HWND hwnd)
{
    if (hwnd != 0) {
        if (WindowOf(hwnd) == nullptr)
            return 0;
        if (hwnd == FocusWindow())
            return hwnd;
        const HWND top = TopLevelOf(hwnd);
        // give_focus is false so that the focus goes straight to hwnd instead of stopping at top
        // first.
        if (top != ActiveWindow() && !Activate(top, WA_ACTIVE, false, false))
            return 0;
        if (WindowOf(hwnd) == nullptr)
            return 0;
    }
    return MoveFocus(hwnd);
}
