#include "win16/host/x11/screen_window.h"

#include <X11/cursorfont.h>

#include <chrono>
#include <thread>

#include "win16/host/x11/x11_error.h"

namespace win16::host {

namespace {

constexpr long kEventMask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                            ExposureMask | StructureNotifyMask;
constexpr unsigned kPointerMask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
// Another client (a menu, the window manager) may hold a grab for a moment; give it time to let go.
constexpr int kGrabAttempts = 40;
constexpr auto kGrabRetry = std::chrono::milliseconds(25);

Cursor MakeInvisibleCursor(Display* display, Window window)
{
    static const char kNoBits[8] = {};
    const Pixmap blank = XCreateBitmapFromData(display, window, kNoBits, 8, 8);
    XColor black{};
    const Cursor cursor = XCreatePixmapCursor(display, blank, blank, &black, &black, 0, 0);
    XFreePixmap(display, blank);
    return cursor;
}

}  // namespace

ScreenWindow::ScreenWindow(Display* display, int width, int height) : display_(display)
{
    const int screen = DefaultScreen(display_);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixmap = None;  // nothing is painted before the framebuffer is
    attributes.event_mask = kEventMask;
    window_ = XCreateWindow(display_, RootWindow(display_, screen), 0, 0, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                            CWOverrideRedirect | CWBackPixmap | CWEventMask, &attributes);
    if (window_ == 0)
        throw X11Error("cannot create a window on the X display");
    XStoreName(display_, window_, "Tobrinel");
    gc_ = XCreateGC(display_, window_, 0, nullptr);
    invisible_ = MakeInvisibleCursor(display_, window_);
    arrow_ = XCreateFontCursor(display_, XC_left_ptr);
    XDefineCursor(display_, window_, arrow_);
}

ScreenWindow::~ScreenWindow()
{
    Unmap();
    XFreeGC(display_, gc_);
    XDestroyWindow(display_, window_);
    XFreeCursor(display_, invisible_);
    XFreeCursor(display_, arrow_);
    XSync(display_, False);
}

void ScreenWindow::Map()
{
    if (mapped_)
        return;
    XMapRaised(display_, window_);
    XEvent event;
    // Grabbing needs a viewable window; an override-redirect window maps without anyone's consent.
    do {
        XWindowEvent(display_, window_, StructureNotifyMask, &event);
    } while (event.type != MapNotify);
    mapped_ = true;
    Grab();
}

void ScreenWindow::Grab()
{
    bool keyboard = false;
    bool pointer = false;
    for (int attempt = 0; attempt < kGrabAttempts && !(keyboard && pointer); ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(kGrabRetry);
        keyboard = keyboard || XGrabKeyboard(display_, window_, False, GrabModeAsync, GrabModeAsync, CurrentTime) ==
                                   GrabSuccess;
        pointer = pointer || XGrabPointer(display_, window_, False, kPointerMask, GrabModeAsync, GrabModeAsync,
                                          window_, pointer_shown_ ? arrow_ : invisible_, CurrentTime) == GrabSuccess;
    }
    // Without the keyboard grab the window still needs the focus to hear keys.
    if (!keyboard)
        XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
}

void ScreenWindow::Unmap()
{
    if (!mapped_)
        return;
    XUngrabPointer(display_, CurrentTime);
    XUngrabKeyboard(display_, CurrentTime);
    XUnmapWindow(display_, window_);
    XFlush(display_);
    mapped_ = false;
}

void ScreenWindow::ShowPointer(bool shown)
{
    if (shown == pointer_shown_)
        return;
    pointer_shown_ = shown;
    const Cursor cursor = shown ? arrow_ : invisible_;
    XDefineCursor(display_, window_, cursor);
    if (mapped_)
        XChangeActivePointerGrab(display_, kPointerMask, cursor, CurrentTime);
}

}  // namespace win16::host
