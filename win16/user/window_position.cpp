#include "win16/user/activation.h"
#include "win16/user/monitors.h"
#include "win16/user/painting.h"
#include "win16/user/save_bits.h"
#include "win16/user/window_geometry.h"
#include "win16/user/window_tree.h"
#include "win16/user/window_visibility.h"

namespace win16::user {

namespace {

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Stores the new rectangle and then reports what changed, with the old screen and client
// rectangles taken first because both derive from w->rect.
void Relocate(HWND hwnd, const RECT& next, bool redraw)
{
    Window* w = WindowOf(hwnd);
    if (w == nullptr)
        return;
    const bool shown = IsShown(*w);
    const RECT old_screen = WindowScreenRect(*w);
    const RECT old_client = ClientRectInParent(*w);
    // The kept screen belongs to the old place: it goes back there and is taken afresh at the new one.
    const bool kept_bits = shown && KeepsBitsUnder(hwnd);
    // Must come before w->rect changes, since the bits go back to the place the window record
    // still describes.
    const bool bits_back = kept_bits && RestoreBitsUnder(*w);
    w->rect = next;
    // Writing rect directly does not advance the tree's generation, so this call is what makes
    // areas computed for the old position stale.
    WindowTreeChanged();
    if (shown && (kept_bits || redraw)) {
        // Bits given up repaint what the move uncovers, redraw or not, as bits put back would have.
        if (!bits_back)
            ExposeBelow(*w, Subtract(RectList{old_screen}, WindowScreenRect(*w)));
        // Taken only after the old place has been restored or exposed, and before the window is
        // invalidated at its new place.
        if (kept_bits)
            SaveBitsUnder(*w);
        InvalidateWindowTree(hwnd);
    }
    const RECT client = ClientRectInParent(*w);
    // Client rectangles are compared, not window rectangles: WM_MOVE reports the client origin in
    // the parent's coordinates. A move without a size change sends only this message.
    if (client.left != old_client.left || client.top != old_client.top)
        SendMessage(hwnd, WM_MOVE, 0, MAKELONG(client.left, client.top));
    // Width and height come from local copies, so the size check still works if the WM_MOVE
    // handler destroyed the window.
    const INT width = static_cast<INT>(client.right - client.left);
    const INT height = static_cast<INT>(client.bottom - client.top);
    if (width != old_client.right - old_client.left || height != old_client.bottom - old_client.top)
        SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELONG(width, height));
}

// The special values are handled as commands; any other value is taken as the sibling to go below.
bool Reorder(HWND hwnd, HWND after)
{
    switch (after) {
    case HWND_TOP:
        return BringToTop(hwnd);
    case HWND_TOPMOST:
        SetTopmost(hwnd, true);
        return true;
    case HWND_NOTOPMOST:
        SetTopmost(hwnd, false);
        return true;
    default:
        return PlaceBelow(hwnd, after);
    }
}

}  // namespace

}  // namespace win16::user

using namespace win16::user;

BOOL SetWindowPos(HWND hwnd, HWND hwndInsertAfter, INT x, INT y, INT cx, INT cy, UINT fuFlags)
{
    Window* w = WindowOf(hwnd);
    if (w == nullptr)
        return FALSE;
    const bool redraw = (fuFlags & SWP_NOREDRAW) == 0;
    if ((fuFlags & SWP_NOZORDER) == 0) {
        const auto reorder = [hwnd, hwndInsertAfter] { return Reorder(hwnd, hwndInsertAfter); };
        if (redraw)
            RestackWithRepaint(hwnd, reorder);
        else
            reorder();
    }
    if ((w = WindowOf(hwnd)) == nullptr)
        return FALSE;
    RECT next = w->rect;
    if ((fuFlags & SWP_NOMOVE) == 0) {
        next.right = static_cast<INT>(x + (next.right - next.left));
        next.bottom = static_cast<INT>(y + (next.bottom - next.top));
        next.left = x;
        next.top = y;
    }
    if ((fuFlags & SWP_NOSIZE) == 0) {
        next.right = static_cast<INT>(next.left + cx);
        next.bottom = static_cast<INT>(next.top + cy);
    }
    if (KeptOnAMonitor(*w))
        next = KeptOnOneMonitor(next, IsShown(*w));
    if (!SameRect(next, w->rect))
        Relocate(hwnd, next, redraw);
    if ((fuFlags & SWP_SHOWWINDOW) != 0)
        RevealWindow(hwnd);
    if ((fuFlags & SWP_HIDEWINDOW) != 0)
        ConcealWindow(hwnd);
    w = WindowOf(hwnd);
    if (w != nullptr && (fuFlags & SWP_NOACTIVATE) == 0 && !w->IsChild() && IsShown(*w))
        Activate(hwnd, WA_ACTIVE);
    return TRUE;
}

void MoveWindow(HWND hwnd, INT x, INT y, INT nWidth, INT nHeight, BOOL fRepaint)
{
    // The insert-after argument of 0 equals HWND_TOP, but SWP_NOZORDER keeps it from being read.
    SetWindowPos(hwnd, 0, x, y, nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE | (fRepaint ? 0 : SWP_NOREDRAW));
}

void GetWindowRect(HWND hwnd, LPRECT lprc)
{
    if (lprc == nullptr)
        return;
    // An unknown handle yields an all-zero rectangle, so the caller's buffer is written either
    // way.
    const Window* w = WindowOf(hwnd);
    *lprc = w != nullptr ? WindowScreenRect(*w) : RECT{};
}

void GetClientRect(HWND hwnd, LPRECT lprc)
{
    if (lprc == nullptr)
        return;
    const Window* w = WindowOf(hwnd);
    *lprc = w != nullptr ? ClientArea(*w) : RECT{};
}

void ScreenToClient(HWND hwnd, LPPOINT lppt)
{
    // With an unknown handle the point is left as it was; callers get no sign of the failure.
    const Window* w = WindowOf(hwnd);
    if (w == nullptr || lppt == nullptr)
        return;
    const POINT origin = ClientOrigin(*w);
    lppt->x = static_cast<INT>(lppt->x - origin.x);
    lppt->y = static_cast<INT>(lppt->y - origin.y);
}

void ClientToScreen(HWND hwnd, LPPOINT lppt)
{
    const Window* w = WindowOf(hwnd);
    if (w == nullptr || lppt == nullptr)
        return;
    const POINT origin = ClientOrigin(*w);
    lppt->x = static_cast<INT>(lppt->x + origin.x);
    lppt->y = static_cast<INT>(lppt->y + origin.y);
}
