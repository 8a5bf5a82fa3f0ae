/*
 * Keeps one X window in step with one top-level window of the platform, in both directions. Follow
 * carries the platform's title, place and size to X and remembers each place it asked for;
 * MovedByManager uses that memory to tell the manager's late confirmations from moves the user
 * made. rect_ is the last place both sides are taken to agree on, and either method updates it.
 */
#include "win16/host/x11/managed_window.h"

#include <algorithm>

#include "win16/host/x11/new_window.h"

namespace win16::host {

namespace {

constexpr long kEventMask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                            ExposureMask | StructureNotifyMask | FocusChangeMask;
// A manager confirms the places we ask for in order, possibly skipping some; more than a few
// outstanding only happens when it ignores us.
constexpr size_t kAskedRemembered = 16;

// X refuses a window of zero width or height, so an empty rectangle still becomes one pixel.
unsigned Width(const RECT& r) { return static_cast<unsigned>(std::max(1, r.right - r.left)); }
unsigned Height(const RECT& r) { return static_cast<unsigned>(std::max(1, r.bottom - r.top)); }

}  // namespace

ManagedWindow::ManagedWindow(Display* display, const WmProperties& properties, const WindowIcon& icon,
                             const ShownWindow& shown, Window owner, bool modal, Cursor cursor)
    : display_(display), properties_(properties), rect_(shown.rect), title_(shown.text), cursor_(cursor)
{
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = None;  // the framebuffer paints it all
    attributes.event_mask = kEventMask;
    attributes.cursor = cursor;
    window_ = NewWindow(display_, rect_.left, rect_.top, Width(rect_), Height(rect_), CWBackPixmap | CWEventMask | CWCursor,
                        attributes);
    properties_.Describe(window_, icon);
    // The properties are set while the window is unmapped, since a manager reads them when the
    // window asks to be mapped.
    properties_.SetTitle(window_, title_);
    properties_.SetGeometry(window_, rect_.left, rect_.top, static_cast<int>(Width(rect_)),
                            static_cast<int>(Height(rect_)));
    if (owner != 0)
        properties_.SetOwner(window_, owner, modal);
}

ManagedWindow::~ManagedWindow() { XDestroyWindow(display_, window_); }

void ManagedWindow::Map()
{
    if (mapped_)
        return;
    XMapRaised(display_, window_);
    mapped_ = true;
}

void ManagedWindow::Follow(const ShownWindow& shown)
{
    if (shown.text != title_) {
        title_ = shown.text;
        properties_.SetTitle(window_, title_);
    }
    const RECT& r = shown.rect;
    if (r.left == rect_.left && r.top == rect_.top && r.right == rect_.right && r.bottom == rect_.bottom)
        return;
    // The sizes compared are the clamped ones X sees; a plain move leaves the geometry property
    // alone.
    const bool resized = Width(r) != Width(rect_) || Height(r) != Height(rect_);
    rect_ = r;
    if (resized)
        properties_.SetGeometry(window_, r.left, r.top, static_cast<int>(Width(r)), static_cast<int>(Height(r)));
    XMoveResizeWindow(display_, window_, r.left, r.top, Width(r), Height(r));
    // Noted only when a request was really sent, so an unchanged window adds nothing to wait for.
    asked_.push_back(POINT{r.left, r.top});
    if (asked_.size() > kAskedRemembered)
        asked_.pop_front();
}

void ManagedWindow::SetCursor(Cursor cursor)
{
    if (cursor == cursor_)
        return;
    cursor_ = cursor;
    XDefineCursor(display_, window_, cursor);
}

bool ManagedWindow::MovedByManager(int x, int y)
{
    // Having asked for (10,10), (20,20) and (30,30), a report of (20,20) drops the first two, as
    // the manager has passed them, and leaves (30,30) awaited.
    const auto ours = std::find_if(asked_.begin(), asked_.end(), [x, y](POINT p) { return p.x == x && p.y == y; });
    if (ours != asked_.end()) {
        asked_.erase(asked_.begin(), ours + 1);
        return false;
    }
    if (x == rect_.left && y == rect_.top)
        return false;
    const int width = rect_.right - rect_.left;
    const int height = rect_.bottom - rect_.top;
    // Only the place changes. With rect_ updated here, a later Follow to the same rectangle
    // returns early and sends no request back to the manager.
    rect_ = RECT{static_cast<INT>(x), static_cast<INT>(y), static_cast<INT>(x + width), static_cast<INT>(y + height)};
    return true;
}

}  // namespace win16::host
