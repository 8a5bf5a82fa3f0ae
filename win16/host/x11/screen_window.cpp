#include "win16/host/x11/screen_window.h"

#include <X11/cursorfont.h>

#include "win16/host/xlib/blank_cursor.h"
#include "win16/host/x11/new_window.h"

namespace win16::host {

namespace {

constexpr long kEventMask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                            ExposureMask | StructureNotifyMask | VisibilityChangeMask | FocusChangeMask |
                            EnterWindowMask;
// What the root tells: its children mapped or restacked, and grabs of ours that end.
constexpr long kRootEventMask = SubstructureNotifyMask | FocusChangeMask | LeaveWindowMask;
constexpr unsigned kPointerMask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;

// When a grab ends, the server sends focus events for the keyboard and crossing events for the
// pointer with this mode. Ordinary focus changes and pointer moves carry other modes and do not
// count.
bool IsUngrab(const XEvent& event)
{
    switch (event.type) {
    case FocusIn:
    case FocusOut:
        return event.xfocus.mode == NotifyUngrab;
    case EnterNotify:
    case LeaveNotify:
        return event.xcrossing.mode == NotifyUngrab;
    default:
        return false;
    }
}

}  // namespace

ScreenWindow::ScreenWindow(Display* display, int width, int height)
    : display_(display), grab_(display, kPointerMask)
{
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixmap = None;  // nothing is painted before the framebuffer is
    attributes.event_mask = kEventMask;
    window_ = NewWindow(display_, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                        CWOverrideRedirect | CWBackPixmap | CWEventMask, attributes);
    XStoreName(display_, window_, "Tobrinel");
    gc_ = XCreateGC(display_, window_, 0, nullptr);
    invisible_ = MakeBlankCursor(display_);
    XSelectInput(display_, DefaultRootWindow(display_), kRootEventMask);
}

ScreenWindow::~ScreenWindow()
{
    Unmap();
    XSelectInput(display_, DefaultRootWindow(display_), NoEventMask);
    XFreeGC(display_, gc_);
    XDestroyWindow(display_, window_);
    XFreeCursor(display_, invisible_);
    if (arrow_ != 0)
        XFreeCursor(display_, arrow_);
    XFlush(display_);
}

bool ScreenWindow::Map()
{
    if (mapped_)
        return true;
    if (!grab_.Take(Pointer())) {
        grab_.Release();
        return false;
    }
    XMapRaised(display_, window_);
    // An override-redirect window maps without anyone's consent, so it is viewable once the round
    // trip is back, as the focus needs; a connection that breaks meanwhile leaves nothing to wait for.
    XSync(display_, False);
    XEvent event;
    while (XCheckWindowEvent(display_, window_, StructureNotifyMask, &event)) {
    }
    mapped_ = true;
    // Keys come through the grab; the focus on our window lets a broken grab show as FocusIn.
    XSetInputFocus(display_, window_, RevertToPointerRoot, CurrentTime);
    return true;
}

void ScreenWindow::Unmap()
{
    if (!mapped_)
        return;
    // Cleared before the release and the unmapping, because both cause events that Watch would
    // otherwise answer by grabbing and mapping again.
    mapped_ = false;
    grab_.Release();
    XUnmapWindow(display_, window_);
    XFlush(display_);
}

// The arrow is the theme's, and is looked for only once the pointer is to be seen: the saver
// hides it from the start.
Cursor ScreenWindow::Pointer()
{
    if (!pointer_shown_)
        return invisible_;
    if (arrow_ == 0)
        arrow_ = XCreateFontCursor(display_, XC_left_ptr);
    return arrow_;
}

void ScreenWindow::ShowPointer(bool shown)
{
    if (shown == pointer_shown_ && cursor_defined_)
        return;
    pointer_shown_ = shown;
    cursor_defined_ = true;
    const Cursor cursor = Pointer();
    XDefineCursor(display_, window_, cursor);
    grab_.ChangeCursor(cursor);
}

void ScreenWindow::Resize(int width, int height)
{
    XMoveResizeWindow(display_, window_, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
    Raise();
}

void ScreenWindow::Raise()
{
    XRaiseWindow(display_, window_);
    XFlush(display_);
}

bool ScreenWindow::Watch(const XEvent& event)
{
    if (!mapped_)
        return false;
    if (IsUngrab(event)) {
        grab_.Lost();
        if (!grab_.TakeBack(pointer_shown_ ? arrow_ : invisible_)) {
            Unmap();
            grab_lost_ = true;
        }
        return true;
    }
    switch (event.type) {
    case MapNotify:
        if (event.xmap.window == window_)
            XSetInputFocus(display_, window_, RevertToPointerRoot, CurrentTime);  // mapped again
        else
            Raise();
        return true;
    case ConfigureNotify:
        // Anything restacked among the root's children may now lie above us.
        if (event.xconfigure.window != window_ && event.xconfigure.event != window_)
            Raise();
        return event.xconfigure.window != DefaultRootWindow(display_);
    case CirculateNotify:
        Raise();
        return true;
    case VisibilityNotify:
        if (event.xvisibility.state != VisibilityUnobscured)
            Raise();
        return true;
    case UnmapNotify:
        if (event.xunmap.window == window_) {
            // Someone else unmapped us: the grabs on the root still hold, the picture comes back.
            XMapRaised(display_, window_);
            XFlush(display_);
        }
        return true;
    default:
        return false;
    }
}

}  // namespace win16::host
