/*
 * Derives frame, client and screen rectangles from a window's stored rect, which is relative to
 * its parent's client area. InsetsOf supplies the frame widths, ClientRectInParent takes them off,
 * and ParentToScreen shifts the result to the screen. ParentToScreen and ClientOrigin call each
 * other through ClientScreenRect, one step per ancestor, so the parent chain must be free of
 * cycles. Nothing is cached.
 */
#include "win16/user/window_geometry.h"

#include <algorithm>

#include "win16/user/rect_list.h"
#include "win16/user/window_tree.h"

namespace win16::user {

namespace {

// A rectangle in the window's parent's client coordinates, in screen coordinates.
RECT ParentToScreen(const Window& window, RECT r)
{
    // With a parent's client origin at (100, 50), a child's left and top of (5, 5) become (105,
    // 55). A child whose parent no longer resolves keeps its coordinates unshifted.
    if (window.IsChild()) {
        if (const Window* parent = WindowOf(window.parent)) {
            const POINT origin = ClientOrigin(*parent);
            r = OffsetOf(r, origin.x, origin.y);
        }
    }
    return r;
}

}  // namespace

FrameInsets DefaultFrameInsets(DWORD style, DWORD ex_style)
{
    int frame = 0;
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so each comparison masks both bits;
    // testing WS_DLGFRAME alone would give captioned windows the dialog frame.
    if ((ex_style & WS_EX_DLGMODALFRAME) != 0 || (style & WS_CAPTION) == WS_DLGFRAME)
        frame = GetSystemMetrics(SM_CXDLGFRAME);
    else if ((style & WS_BORDER) != 0)
        frame = GetSystemMetrics(SM_CXBORDER);
    const int caption = (style & WS_CAPTION) == WS_CAPTION ? GetSystemMetrics(SM_CYCAPTION) : 0;
    // With a border of 1 and a caption height of 20, a captioned window gets insets of 1, 21, 1
    // and 1.
    return FrameInsets{frame, frame + caption, frame, frame};
}

FrameInsets InsetsOf(const Window& window)
{
    if (window.cls != nullptr && window.cls->frame_insets != nullptr)
        return window.cls->frame_insets(window.style, window.ex_style);
    return DefaultFrameInsets(window.style, window.ex_style);
}

bool HasFrame(const Window& window)
{
    const FrameInsets in = InsetsOf(window);
    return in.left != 0 || in.top != 0 || in.right != 0 || in.bottom != 0;
}

RECT WindowScreenRect(const Window& window) { return ParentToScreen(window, window.rect); }

RECT ClientRectInParent(const Window& window)
{
    const FrameInsets in = InsetsOf(window);
    const RECT& r = window.rect;
    RECT client{static_cast<INT>(r.left + in.left), static_cast<INT>(r.top + in.top),
                static_cast<INT>(r.right - in.right), static_cast<INT>(r.bottom - in.bottom)};
    // A window smaller than its frame gets an empty client area, not an inverted one: 10 wide with
    // insets of 6 gives left 6 and right 4, and right is raised to 6.
    client.right = std::max(client.right, client.left);
    client.bottom = std::max(client.bottom, client.top);
    return client;
}

RECT ClientScreenRect(const Window& window) { return ParentToScreen(window, ClientRectInParent(window)); }

POINT ClientOrigin(const Window& window)
{
    const RECT client = ClientScreenRect(window);
    return POINT{client.left, client.top};
}

RECT ClientArea(const Window& window)
{
    const RECT client = ClientRectInParent(window);
    return RECT{0, 0, static_cast<INT>(client.right - client.left), static_cast<INT>(client.bottom - client.top)};
}

}  // namespace win16::user
