#include "win16/host/wm_input.h"

#include "win16/user.h"
#include "win16/user/activation.h"
#include "win16/user/window_tree.h"

namespace win16::user {

namespace {

bool Usable(const Window* w) { return w != nullptr && (w->style & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE; }

// The window that stands for a disabled one: the enabled popup it (or a popup of it) owns, topmost
// first, as a click on the owner of a modal dialog brings that dialog forward.
HWND EnabledPopupOf(HWND hwnd)
{
    for (const HWND owned : OwnedWindows(hwnd)) {
        const Window* w = WindowOf(owned);
        if (w == nullptr || (w->style & WS_VISIBLE) == 0)
            continue;
        if (Usable(w))
            return owned;
        if (const HWND deeper = EnabledPopupOf(owned); deeper != 0)
            return deeper;
    }
    return 0;
}

HWND TopLevelWindowOf(HWND hwnd)
{
    const Window* w = WindowOf(hwnd);
    return w != nullptr && !w->IsChild() ? hwnd : 0;
}

}  // namespace

}  // namespace win16::user

namespace win16::host {

using namespace win16::user;

bool WindowMovedByManager(HWND hwnd, int x, int y)
{
    const Window* w = WindowOf(TopLevelWindowOf(hwnd));
    if (w == nullptr || (w->rect.left == x && w->rect.top == y))
        return false;
    SetWindowPos(hwnd, 0, static_cast<INT>(x), static_cast<INT>(y), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

bool CloseRequested(HWND hwnd)
{
    const Window* w = WindowOf(TopLevelWindowOf(hwnd));
    if (w == nullptr)
        return false;
    if (!Usable(w))
        return FocusArrived(hwnd) != 0;
    PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    return true;
}

HWND FocusArrived(HWND hwnd)
{
    HWND target = TopLevelWindowOf(hwnd);
    if (target == 0)
        return 0;
    if (!Usable(WindowOf(target)))
        target = EnabledPopupOf(target);
    if (target == 0)
        return 0;
    Activate(target, WA_ACTIVE);
    return ActiveWindow();
}

bool FocusLeft()
{
    if (ActiveWindow() == 0)
        return false;
    Activate(0, WA_INACTIVE, true);
    return true;
}

bool PopupDismissed(HWND hwnd)
{
    if (WindowOf(hwnd) == nullptr || GetCapture() != hwnd)
        return false;
    PostMessage(hwnd, WM_CANCELMODE, 0, 0);
    return true;
}

}  // namespace win16::host
