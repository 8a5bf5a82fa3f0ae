#include "win16/host/x11/x11_host.h"

#include <X11/XKBlib.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "win16/host/damage_rect.h"
#include "win16/host/display.h"
#include "win16/host/input.h"
#include "win16/host/run_end.h"
#include "win16/host/xlib/x11_error.h"
#include "win16/host/x11/x11_keys.h"
#include "win16/host/xlib/poll_timeout.h"
#include "win16/host/xlib/x11_pixels.h"
#include "win16/host/x11/x11_status.h"

namespace win16::host {

namespace {

// Xlib calls this when the connection breaks, then the display's exit handler; the run says why
// in its own words as it ends.
int QuietlyGone(Display*) { return 0; }

// Giving the focus to a window that someone unmapped a moment ago fails on the server; the focus
// comes back with the next map, so that is no reason to end the run. Any other error is.
XErrorHandler g_default_error_handler = nullptr;
constexpr unsigned char kSetInputFocusRequest = 42;  // X_SetInputFocus; Xproto.h clashes with the API's BOOL
int LateFocusIsNoError(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadMatch && error->request_code == kSetInputFocusRequest)
        return 0;
    return g_default_error_handler(display, error);
}

std::optional<host::MouseButton> ButtonOf(unsigned button)
{
    switch (button) {
    case Button1:
        return host::MouseButton::Left;
    case Button2:
        return host::MouseButton::Middle;
    case Button3:
        return host::MouseButton::Right;
    default:
        return std::nullopt;  // the wheel and extra buttons have no Windows 3.x meaning
    }
}

// Input another client made up and sent with XSendEvent: anyone may send it to our windows.
bool IsSentByAClient(const XEvent& event)
{
    switch (event.type) {
    case KeyPress:
    case KeyRelease:
    case ButtonPress:
    case ButtonRelease:
    case MotionNotify:
        return event.xany.send_event != False;
    default:
        return false;
    }
}

}  // namespace

X11Host::X11Host(const std::string& display_name, RunMode mode) : mode_(mode)
{
    display_ = OpenDisplay(display_name, kDisplayGoneStatus);
    const std::string shown = XDisplayString(display_.get());
    display_gone_ = "the X display " + shown + " has gone away; ending";
    // A broken connection ends the run, not the process, and the program says the line as it
    // ends. Xlib's calls return at once from then on; what the module still does costs nothing.
    XSetIOErrorHandler(QuietlyGone);
    XSetIOErrorExitHandler(display_.get(), ConnectionBroken, this);
    if (g_default_error_handler == nullptr)
        g_default_error_handler = XSetErrorHandler(LateFocusIsNoError);
    const int screen = DefaultScreen(display_.get());
    width_ = DisplayWidth(display_.get(), screen);
    height_ = DisplayHeight(display_.get(), screen);
    const int visual_class = DefaultVisual(display_.get(), screen)->c_class;
    if (visual_class != TrueColor && visual_class != DirectColor)
        throw X11Error("the X display " + shown + " has no true-colour visual; only TrueColor screens are supported");
    // A held key then repeats as presses alone, as on the platform, not as releases and presses.
    XkbSetDetectableAutoRepeat(display_.get(), True, nullptr);
}

X11Host::~X11Host() { Finish(); }

bool X11Host::ClaimDisplay()
{
    if (!instance_)
        instance_ = std::make_unique<DisplayInstance>(display_.get());
    return instance_->First();
}

void X11Host::CaptureDesktop()
{
    Display* display = display_.get();
    const Window root = DefaultRootWindow(display);
    image_ = std::make_unique<FrameImage>(display, width_);
    if (!image_->Capture(root, width_, height_))
        throw X11Error("cannot read the desktop picture from the X display");

    Window root_back, child;
    int x = 0, y = 0, window_x, window_y;
    unsigned mask;
    // No window is up yet, so the move only places the platform's pointer.
    if (XQueryPointer(display, root, &root_back, &child, &x, &y, &window_x, &window_y, &mask))
        host::InjectMouseMove(x, y);

    randr_ = std::make_unique<RandrScreen>(display);
    TellMonitors();
    text_input_ = std::make_unique<TextInput>(display);
    if (mode_ == RunMode::Saver) {
        window_ = std::make_unique<ScreenWindow>(display, width_, height_);
        text_input_->AddWindow(window_->Id());
        text_input_->SetFocus(window_->Id(), true);
    }
}

uint32_t X11Host::NowMs() const
{
    const auto elapsed = std::chrono::steady_clock::now() - start_;
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void X11Host::ConnectionBroken(Display*, void* host)
{
    auto* self = static_cast<X11Host*>(host);
    self->End(kDisplayGoneStatus, self->display_gone_);
}

void X11Host::End(int exit_status, const std::string& why)
{
    ended_ = true;
    EndRun(RunEnd{exit_status, why});
}

void X11Host::Present(const Frame& frame)
{
    framebuffer_ = frame.framebuffer;
    if (!image_ || ended_)
        return;
    if (!window_) {
        if (!managed_windows_)
            managed_windows_ = std::make_unique<ManagedWindows>(display_.get(), *text_input_, icon_);
        platform_moved_ = managed_windows_->Present(frame, *image_, monitors_.monitors) || platform_moved_;
        return;
    }
    // Before the saver's window is made and once it is gone, nothing of ours is on the screen.
    if (frame.windows.empty()) {
        window_->Unmap();
        exposed_ = RECT{};
        return;
    }
    window_->ShowPointer(frame.cursor.shown);
    if (!window_->Mapped()) {
        // The Expose events of the mapping bring the whole picture, once.
        if (!window_->Map())
            End(kNoGrabStatus,
                "another program holds the keyboard or the pointer; the saver does not start without both");
        return;
    }
    const RECT area = Bounding(frame.damage, exposed_);
    exposed_ = RECT{};
    image_->Show(framebuffer_, area, window_->Id(), window_->Gc());
}

void X11Host::WaitForEvent(std::optional<uint32_t> deadline_ms)
{
    Display* display = display_.get();
    // Xlib's flush also reads what the connection has and moves all XCB holds into Xlib's queue,
    // so the queue alone tells whether anything waits; what comes later wakes the poll.
    XFlush(display);
    if (platform_moved_) {
        platform_moved_ = false;
        DeliverEvents();
        return;
    }
    bool readable = XEventsQueued(display, QueuedAlready) > 0;
    for (;;) {
        if (readable && DeliverEvents())
            return;
        if (ended_)
            return;
        const std::optional<int> timeout_ms = PollTimeoutMs(deadline_ms, NowMs());
        if (!timeout_ms)
            return;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        const int ready = poll(&connection, 1, *timeout_ms);
        if (ready < 0 && errno != EINTR) {
            End(kDisplayGoneStatus, display_gone_);
            return;
        }
        // A broken connection shows as readable: reading it ends the run (ConnectionBroken).
        readable = ready > 0;
    }
}

bool X11Host::DeliverEvents()
{
    Display* display = display_.get();
    bool input = false;
    // What the connection has is read without waiting; handling an event may read more (a round
    // trip), so each turn asks again. One piece of input at a time: the platform aims it at the
    // window under the pointer as the previous one left things (a click that enables a button,
    // then a click on that button).
    while (!input && !ended_ && XEventsQueued(display, QueuedAfterReading) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        // While the saver holds the screen, only what the server saw typed or moved counts.
        if (mode_ == RunMode::Saver && IsSentByAClient(event))
            continue;
        if (text_input_ && text_input_->Filter(event)) {
            input = DeliverComposing(event) || input;
            continue;
        }
        if (randr_ && randr_->Changed(event)) {
            FollowRoot();
            input = true;
            continue;
        }
        if (window_ && window_->Watch(event)) {
            if (window_->GrabLost())
                End(kNoGrabStatus, "the keyboard or the pointer was taken from the saver; ending it");
            continue;
        }
        if (managed_windows_) {
            const auto outcome = managed_windows_->Deliver(event, *image_);
            if (outcome != ManagedWindows::Outcome::NotOurs) {
                input = outcome == ManagedWindows::Outcome::Input || input;
                continue;
            }
        }
        input = Deliver(event) || input;
    }
    if (managed_windows_)
        input = managed_windows_->SettleFocus() || input;
    return input;
}

bool X11Host::DeliverComposing(XEvent& event)
{
    if (event.type != KeyPress || event.xkey.keycode == 0)
        return false;
    // The input method puts the composed text back as a key press of no key, right behind.
    BYTE character = 0;
    Display* display = display_.get();
    XEvent next;
    if (XEventsQueued(display, QueuedAfterReading) > 0 &&
        (XPeekEvent(display, &next), next.type == KeyPress && next.xkey.keycode == 0)) {
        XNextEvent(display, &next);
        character = text_input_->CharacterOf(next.xkey);
    }
    // Every key counts, a dead key too: it is down even while it types nothing yet.
    host::InjectKey(VirtualKeyOfEvent(event.xkey), true, character);
    return true;
}

bool X11Host::Deliver(XEvent& event)
{
    switch (event.type) {
    case KeyPress:
    case KeyRelease: {
        const WORD virtual_key = VirtualKeyOfEvent(event.xkey);
        const BYTE character = event.type == KeyPress && text_input_ ? text_input_->CharacterOf(event.xkey) : 0;
        if (virtual_key == 0 && character == 0)
            return false;
        host::InjectKey(virtual_key, event.type == KeyPress, character);
        return true;
    }
    case MotionNotify: {
        // Only where the pointer is now matters; a burst of motion is one move.
        XEvent next;
        while (XEventsQueued(display_.get(), QueuedAlready) > 0 &&
               (XPeekEvent(display_.get(), &next), next.type == MotionNotify))
            XNextEvent(display_.get(), &event);
        host::InjectMouseMove(event.xmotion.x_root, event.xmotion.y_root);
        return true;
    }
    case ButtonPress:
    case ButtonRelease: {
        const auto button = ButtonOf(event.xbutton.button);
        if (!button)
            return false;
        if (event.type == ButtonPress)
            last_press_ = POINT{static_cast<INT>(event.xbutton.x_root), static_cast<INT>(event.xbutton.y_root)};
        host::InjectMouseMove(event.xbutton.x_root, event.xbutton.y_root);
        host::InjectMouseButton(*button, event.type == ButtonPress);
        return true;
    }
    case Expose:
        if (window_ && window_->Mapped() && event.xexpose.window == window_->Id()) {
            const XExposeEvent& e = event.xexpose;
            exposed_ = Bounding(exposed_, RECT{static_cast<INT>(e.x), static_cast<INT>(e.y),
                                            static_cast<INT>(e.x + e.width), static_cast<INT>(e.y + e.height)});
            return e.count == 0;
        }
        return false;
    default:
        return false;
    }
}

void X11Host::FollowRoot()
{
    const int screen = DefaultScreen(display_.get());
    const int width = DisplayWidth(display_.get(), screen);
    const int height = DisplayHeight(display_.get(), screen);
    if (width != width_ || height != height_) {
        width_ = width;
        height_ = height;
        // Covered first, drawn after: the live desktop must not show in the new area.
        if (window_)
            window_->Resize(width_, height_);
        image_ = std::make_unique<FrameImage>(display_.get(), width_);
        ResizeScreen(width_, height_);
    }
    TellMonitors();
}

void X11Host::TellMonitors()
{
    monitors_ = randr_->Monitors();
    SetMonitors(monitors_.monitors, monitors_.primary);
}

void X11Host::PointerWarped(int x, int y)
{
    XWarpPointer(display_.get(), None, DefaultRootWindow(display_.get()), 0, 0, 0, 0, x, y);
    XFlush(display_.get());
}

void X11Host::Beep()
{
    XBell(display_.get(), 0);
    XFlush(display_.get());
}

bool X11Host::MoveWindowWithPointer(HWND hwnd)
{
    if (!managed_windows_ || !managed_windows_->MoveWithPointer(hwnd, last_press_.x, last_press_.y))
        return false;
    // The manager holds the pointer until the button comes up; we never see the release.
    host::InjectMouseButton(host::MouseButton::Left, false);
    return true;
}

void X11Host::Finish()
{
    managed_windows_.reset();
    text_input_.reset();
    image_.reset();
    window_.reset();
    randr_.reset();
    instance_.reset();
    if (display_)
        XSync(display_.get(), False);
}

}  // namespace win16::host
