/*
 * Collects what has to be repainted and hands out the DCs to paint it with. Each window carries
 * its own pending state, an update area in client coordinates and a frame flag: invalidating and
 * exposing add to it, WindowNeedingPaint looks for it, and BeginPaint takes the update area and
 * confines a DC to it. A window's DC holds no fixed area but a source that follows the window
 * tree. Painting goes through SendMessage, so a window procedure may destroy windows or invalidate
 * more meanwhile; windows are therefore looked up again by handle before they are used after a
 * send.
 */
#include "win16/user/painting.h"

#include <algorithm>
#include <unordered_map>

#include "win16/gdi/screen.h"
#include "win16/gdi/wallpaper.h"
#include "win16/user.h"
#include "win16/user/visible_region.h"
#include "win16/user/window_geometry.h"
#include "win16/user/window_tree.h"

namespace win16::user {

namespace {

// The DCs handed out by GetDC, GetWindowDC and BeginPaint, so that only those are released.
std::unordered_map<HDC, HWND>& WindowDCs()
{
    static std::unordered_map<HDC, HWND> dcs;
    return dcs;
}

void MarkFramesDirty(Window& w)
{
    if (HasFrame(w))
        w.frame_dirty = true;
    for (HWND child : w.children)
        if (Window* c = WindowOf(child))
            MarkFramesDirty(*c);
}

// Takes the area in screen coordinates and walks down from window, leaving out skip with
// everything below it. Hidden windows end the walk, so their children are not reached either.
void InvalidateScreenArea(Window& window, const RectList& area, HWND skip)
{
    if (window.handle == skip || !IsShown(window))
        return;
    const POINT origin = ClientOrigin(window);
    const RECT client = ClientScreenRect(window);
    // The frame is marked only when the area touches the window outside its client; there is no
    // partial update area for frames.
    if (HasFrame(window) && !Subtract(Intersect(area, WindowScreenRect(window)), client).empty())
        window.frame_dirty = true;
    for (const RECT& r : area) {
        const RECT part = IntersectOf(r, client);
        if (!IsEmptyRect(part))
            window.update.Add(OffsetOf(part, -origin.x, -origin.y), true);
    }
    const std::vector<HWND> children = window.children;
    // Children are handed only what lies inside this client area, so a part of a child beyond its
    // parent is not marked.
    for (HWND child : children)
        if (Window* c = WindowOf(child))
            InvalidateScreenArea(*c, Intersect(area, client), skip);
}

// A window DC's area is asked for at every drawing call; it is worked out again only when the
// window tree or the screen has changed since the last time, and is lent, not copied.
template <typename Compute>
gdi::ScreenAreaSource Remembered(Compute compute)
{
    struct Memo {
        bool valid = false;
        uint32_t generation = 0;
        int screen_width = 0;
        int screen_height = 0;
        gdi::ScreenArea area;
    };
    // The memo lives in the closure, so each DC has its own, and the reference returned points
    // into it: the next call may overwrite what it refers to.
    return [compute = std::move(compute), memo = Memo{}]() mutable -> const gdi::ScreenArea& {
        const Surface& screen = gdi::Screen();
        if (!memo.valid || memo.generation != WindowTreeGeneration() || memo.screen_width != screen.width ||
            memo.screen_height != screen.height)
            memo = Memo{true, WindowTreeGeneration(), screen.width, screen.height, compute()};
        return memo.area;
    };
}

gdi::ScreenAreaSource ClientAreaOf(HWND hwnd)
{
    // The handle is captured rather than a Window pointer, so the source can outlive the window:
    // worked out after the window has gone, the area is left as constructed.
    return Remembered([hwnd]() {
        gdi::ScreenArea area;
        if (const Window* w = WindowOf(hwnd)) {
            area.origin = ClientOrigin(*w);
            area.visible = ClientVisibleArea(*w);
        }
        return area;
    });
}

// The paint DC reaches only the update area taken at BeginPaint (client coordinates).
gdi::ScreenAreaSource PaintAreaOf(HWND hwnd, RectList update)
{
    return Remembered([hwnd, update = std::move(update)]() {
        gdi::ScreenArea area;
        if (const Window* w = WindowOf(hwnd)) {
            area.origin = ClientOrigin(*w);
            for (const RECT& visible : ClientVisibleArea(*w))
                for (const RECT& r : update) {
                    // The update stays in client coordinates and is shifted at each computation,
                    // so it follows a window that moves. With the client origin at (100, 50), an
                    // update from (10, 10) to (30, 30) covers (110, 60) to (130, 80) on the
                    // screen.
                    const RECT part = IntersectOf(visible, OffsetOf(r, area.origin.x, area.origin.y));
                    if (!IsEmptyRect(part))
                        area.visible.push_back(part);
                }
        }
        return area;
    });
}

gdi::ScreenAreaSource WindowAreaOf(HWND hwnd)
{
    return Remembered([hwnd]() {
        gdi::ScreenArea area;
        if (const Window* w = WindowOf(hwnd); w != nullptr && IsShown(*w)) {
            const RECT rect = WindowScreenRect(*w);
            area.origin = POINT{rect.left, rect.top};
            area.visible = UncoveredArea(*w, rect);
        }
        return area;
    });
}

HDC TrackedDC(HWND hwnd, gdi::ScreenAreaSource source)
{
    const HDC hdc = gdi::CreateScreenDC(std::move(source));
    if (hdc != 0)
        WindowDCs()[hdc] = hwnd;
    return hdc;
}

bool ReleaseTrackedDC(HDC hdc)
{
    // Erasing first makes the map the judge: a handle released twice, or one not handed out here,
    // is refused before it reaches DeleteScreenDC.
    if (WindowDCs().erase(hdc) == 0)
        return false;
    gdi::DeleteScreenDC(hdc);
    return true;
}

bool PaintFrameIfDirty(HWND hwnd)
{
    Window* w = WindowOf(hwnd);
    if (w == nullptr || !w->frame_dirty)
        return false;
    // Cleared before the send, so that a frame marked dirty again while WM_NCPAINT is handled
    // stays marked for another round.
    w->frame_dirty = false;
    if (IsShown(*w))
        SendMessage(hwnd, WM_NCPAINT, 1, 0);
    return true;
}

// Whether a window among these or below them waits for its frame or its client to be painted.
bool AnyWaitsForPaint(const std::vector<HWND>& windows)
{
    // Visibility is not checked, so a hidden window can make this true; WindowNeedingPaint still
    // tests IsShown before it returns a window.
    return std::any_of(windows.begin(), windows.end(), [](HWND hwnd) {
        const Window* w = WindowOf(hwnd);
        return w != nullptr && (w->frame_dirty || !w->update.Empty() || AnyWaitsForPaint(w->children));
    });
}

}  // namespace

void ResetWindowDCs() { WindowDCs().clear(); }

// The rectangle is in the window's client coordinates and is cut to the client area before it is
// added. Only client areas are marked here, not frames.
void Invalidate(Window& window, const RECT& r, bool erase, bool all_children)
{
    const RECT client = ClientArea(window);
    const RECT part = IntersectOf(r, client);
    if (IsEmptyRect(part))
        return;
    window.update.Add(part, erase);
    // A parent with WS_CLIPCHILDREN does not paint over its children, so they keep their content
    // unless the caller wants the whole tree repainted.
    if (!all_children && (window.style & WS_CLIPCHILDREN) != 0)
        return;
    const std::vector<HWND> children = window.children;
    for (HWND child : children) {
        Window* c = WindowOf(child);
        if (c == nullptr || (c->style & WS_VISIBLE) == 0)
            continue;
        const RECT child_client = ClientRectInParent(*c);
        const RECT overlap = IntersectOf(part, child_client);
        // Shifted into the child's own coordinates: for a child client at (20, 30), an overlap
        // from (20, 30) to (50, 50) becomes (0, 0) to (30, 20).
        if (!IsEmptyRect(overlap))
            Invalidate(*c, OffsetOf(overlap, -child_client.left, -child_client.top), erase, all_children);
    }
}

void InvalidateWindowTree(HWND hwnd)
{
    Window* w = WindowOf(hwnd);
    if (w == nullptr)
        return;
    Invalidate(*w, ClientArea(*w), true, true);
    MarkFramesDirty(*w);
}

// Marks what shows again, in screen coordinates, once gone no longer covers the area. For a child
// that is the parent with its other descendants; for a top-level window, the top-level windows
// after it in the list and then the wallpaper.
void ExposeBelow(const Window& gone, const RectList& area)
{
    if (area.empty())
        return;
    if (gone.IsChild()) {
        if (Window* parent = WindowOf(gone.parent))
            InvalidateScreenArea(*parent, area, gone.handle);
        return;
    }
    const std::vector<HWND> tops = TopLevelWindows();
    auto it = std::find(tops.begin(), tops.end(), gone.handle);
    // A window already taken off the list has no known place in the order, so the walk then starts
    // at the first window.
    for (it = it == tops.end() ? tops.begin() : it + 1; it != tops.end(); ++it)
        if (Window* w = WindowOf(*it))
            InvalidateScreenArea(*w, area, gone.handle);
    // The wallpaper gets only what no shown top-level window covers, those before gone in the list
    // included.
    RectList bare = area;
    for (HWND top : tops)
        if (const Window* w = WindowOf(top); w != nullptr && IsShown(*w))
            bare = Subtract(bare, WindowScreenRect(*w));
    gdi::RepaintWallpaper(bare);
}

// Compares what each shown sibling has uncovered before and after the change and invalidates just
// the gain. A sibling uncovered from 0 to 50 before and 0 to 100 after repaints 50 to 100. When
// change returns false nothing is invalidated.
bool RestackWithRepaint(HWND hwnd, const std::function<bool()>& change)
{
    const Window* w = WindowOf(hwnd);
    if (w == nullptr)
        return false;
    // This must be gathered before change runs, since the old stacking cannot be worked out
    // afterwards.
    std::vector<std::pair<HWND, RectList>> before;
    for (HWND sibling : SiblingsOf(*w))
        if (const Window* s = WindowOf(sibling); s != nullptr && IsShown(*s))
            before.emplace_back(sibling, UncoveredArea(*s, WindowScreenRect(*s)));
    if (!change())
        return false;
    for (const auto& [sibling, old_area] : before) {
        Window* s = WindowOf(sibling);
        if (s == nullptr)
            continue;
        RectList exposed = UncoveredArea(*s, WindowScreenRect(*s));
        for (const RECT& r : old_area)
            exposed = Subtract(exposed, r);
        InvalidateScreenArea(*s, exposed, 0);
    }
    // Siblings that do not clip each other overlap freely: the one on top now paints over the others.
    if (const Window* moved = WindowOf(hwnd); moved != nullptr && moved->IsChild())
        InvalidateWindowTree(hwnd);
    return true;
}

// Finds the next window due a WM_PAINT, or 0; a non-zero hwnd limits the search to that very
// window, not its children. The update area is left alone, so the same window is found again until
// BeginPaint or ValidateRect empties it. Dirty frames are painted along the way, even if the
// caller only peeks.
HWND WindowNeedingPaint(HWND hwnd)
{
    // Most looks find nothing; only painting, which may change the tree, needs a copy of it.
    if (!AnyWaitsForPaint(TopLevelWindows()))
        return 0;
    for (HWND candidate : AllWindows()) {
        if (hwnd != 0 && candidate != hwnd)
            continue;
        // A frame is painted as its window's turn comes; the client then waits for WM_PAINT if it must.
        PaintFrameIfDirty(candidate);
        // WM_NCPAINT may have destroyed the window or changed its update area, so both are checked
        // only now.
        const Window* w = WindowOf(candidate);
        if (w != nullptr && !w->update.Empty() && IsShown(*w))
            return candidate;
    }
    return 0;
}

}  // namespace win16::user

using namespace win16::user;

HDC GetDC(HWND hwnd)
{
    if (hwnd == 0) {
        // The screen's size is read at every use, so this DC needs no memo to follow a resize; the
        // closure keeps the area only to have something to lend.
        return TrackedDC(0, [area = win16::gdi::ScreenArea{}]() mutable -> const win16::gdi::ScreenArea& {
            const win16::Surface& screen = win16::gdi::Screen();
            area.visible.assign(1, RECT{0, 0, static_cast<INT>(screen.width), static_cast<INT>(screen.height)});
            return area;
        });
    }
    if (WindowOf(hwnd) == nullptr)
        return 0;
    return TrackedDC(hwnd, ClientAreaOf(hwnd));
}

HDC GetWindowDC(HWND hwnd)
{
    if (WindowOf(hwnd) == nullptr)
        return 0;
    return TrackedDC(hwnd, WindowAreaOf(hwnd));
}

INT ReleaseDC(HWND hwnd, HDC hdc)
{
    (void)hwnd;
    return ReleaseTrackedDC(hdc) ? 1 : 0;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT lpps)
{
    if (lpps == nullptr)
        return 0;
    // The frame comes first, and the window is looked up only afterwards because its handler may
    // destroy it.
    PaintFrameIfDirty(hwnd);
    Window* w = WindowOf(hwnd);
    if (w == nullptr)
        return 0;
    *lpps = PAINTSTRUCT{};
    const RectList update = w->update.Rects();
    const bool erase = w->update.Erase();
    lpps->rcPaint = BoundsOf(update);
    // The update is copied out and cleared before WM_ERASEBKGND is sent, so whatever is
    // invalidated during erasing or painting waits for the next WM_PAINT instead of being lost.
    w->update.Clear();
    const HDC hdc = TrackedDC(hwnd, PaintAreaOf(hwnd, update));
    lpps->hdc = hdc;
    // A zero answer means the background was not erased, and fErase then tells the program to do
    // it itself.
    if (hdc != 0 && erase)
        lpps->fErase = SendMessage(hwnd, WM_ERASEBKGND, hdc, 0) == 0 ? TRUE : FALSE;
    return hdc;
}

void EndPaint(HWND hwnd, const PAINTSTRUCT* lpps)
{
    (void)hwnd;
    if (lpps != nullptr)
        ReleaseTrackedDC(lpps->hdc);
}

void InvalidateRect(HWND hwnd, const RECT* lprc, BOOL fErase)
{
    if (hwnd == 0) {
        // The same rectangle is applied to each top-level window in that window's own client
        // coordinates.
        for (HWND top : TopLevelWindows())
            InvalidateRect(top, lprc, fErase);
        return;
    }
    Window* w = WindowOf(hwnd);
    if (w == nullptr)
        return;
    Invalidate(*w, lprc != nullptr ? *lprc : ClientArea(*w), fErase != FALSE, false);
}

void ValidateRect(HWND hwnd, const RECT* lprc)
{
    Window* w = WindowOf(hwnd);
    if (w == nullptr)
        return;
    // Only this window's update area shrinks; its children's areas and its frame flag stay as they
    // are.
    if (lprc == nullptr)
        w->update.Clear();
    else
        w->update.Remove(*lprc);
}

// Sends WM_PAINT directly instead of waiting for the queue, and only when something is pending.
void UpdateWindow(HWND hwnd)
{
    const Window* w = WindowOf(hwnd);
    if (w == nullptr || !IsShown(*w))
        return;
    // Parents paint before their children, as the queue hands them out; a child painted first would
    // be painted over by a parent that does not clip its children.
    std::vector<HWND> ancestors;
    for (const Window* a = w; a->IsChild();) {
        a = WindowOf(a->parent);
        if (a == nullptr)
            break;
        ancestors.push_back(a->handle);
    }
    // The list was built from the parent upwards, so walking it backwards paints the outermost
    // window first. Each handle is looked up anew, since an earlier paint may have destroyed it.
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
        const Window* a = WindowOf(*it);
        if (a != nullptr && (a->style & WS_CLIPCHILDREN) == 0 && !a->update.Empty())
            SendMessage(*it, WM_PAINT, 0, 0);
    }
    PaintFrameIfDirty(hwnd);
    // The pointer from the top may be stale after the ancestors' and the frame's painting, hence
    // the fresh lookup and the repeated checks.
    w = WindowOf(hwnd);
    if (w != nullptr && !w->update.Empty() && IsShown(*w))
        SendMessage(hwnd, WM_PAINT, 0, 0);
}
