/*
 * Shows the platform's frames in a window that another program owns, and waits for whatever ends
 * the run. Open connects and reads the window's size, CaptureContents makes the image Present
 * draws with, and WaitForEvent sleeps until a deadline, an X event or a signal. A vanished window,
 * a new size, a signal or a lost display goes to EndRun. A new size also sets resized_, by which
 * the caller can tell a restart from a final end.
 */
#include "win16/host/hack/hack_host.h"

#include <poll.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <utility>

#include "win16/host/display.h"
#include "win16/host/run_end.h"
#include "win16/host/xlib/x11_error.h"
#include "win16/host/xlib/poll_timeout.h"
#include "win16/host/xlib/x11_pixels.h"

namespace win16::host {

namespace {

// A lost display or a failed wait counts as failure; a signal or a change to the owner's window is
// an ordinary end.
constexpr int kDisplayGoneStatus = 1;
constexpr int kEndedStatus = 0;

// Errors on a window that has gone away are reported by the next wait, not by Xlib's exit.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

std::optional<Window> ParseWindowId(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    // Decimal or 0x hexadecimal, nothing else: a leading zero is no octal here, and an X id has
    // 32 bits at most.
    const bool hexadecimal = text.starts_with("0x") || text.starts_with("0X");
    char* end = nullptr;
    errno = 0;
    const unsigned long id = std::strtoul(text.c_str(), &end, hexadecimal ? 16 : 10);
    // strtoul skips leading blanks and accepts a sign, so the first character must be a digit: "
    // 12" and "-1" are refused. "0x" alone fails because parsing stops at the x, while "010" gives
    // 10.
    if (errno != 0 || end == nullptr || *end != '\0' || id == 0 || id > 0xFFFFFFFFul || text[0] < '0' || text[0] > '9')
        return std::nullopt;
    return static_cast<Window>(id);
}

HackHost::HackHost(Window window) { Open(window); }

HackHost::HackHost() { Open(std::nullopt); }

void HackHost::Open(std::optional<Window> window)
{
    display_ = OpenDisplay({}, kDisplayGoneStatus);
    Display* display = display_.get();
    window_ = window ? *window : DefaultRootWindow(display);
    // Set before the window is first asked about: a wrong id then makes XGetWindowAttributes
    // return 0 and becomes an X11Error, where Xlib's default handler would exit the process.
    XSetErrorHandler(IgnoreError);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window_, &attributes))
        throw X11Error("the X display has no window " + std::to_string(window_));
    if (attributes.visual->c_class != TrueColor && attributes.visual->c_class != DirectColor)
        throw X11Error("the window has no true-colour visual; only TrueColor windows are supported");
    width_ = attributes.width;
    height_ = attributes.height;
    // Only the window's size matters; its input stays with its owner.
    XSelectInput(display, window_, StructureNotifyMask);
    gc_ = XCreateGC(display, window_, 0, nullptr);
}

HackHost::~HackHost()
{
    // The image and the GC belong to the connection, so they go while it is still open; display_
    // is released after this body.
    image_.reset();
    if (display_) {
        XFreeGC(display_.get(), gc_);
        XSync(display_.get(), False);
    }
}

void HackHost::CaptureContents()
{
    image_ = std::make_unique<FrameImage>(display_.get(), width_);
    // What the server keeps nothing of stays black.
    image_->Capture(window_, width_, height_);
}

uint32_t HackHost::NowMs() const
{
    const auto elapsed = std::chrono::steady_clock::now() - start_;
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void HackHost::Present(const Frame& frame)
{
    // Draws nothing before CaptureContents has made the image or while no top-level window is
    // shown, so the window keeps its contents.
    if (image_ && !frame.windows.empty())
        image_->Show(frame.framebuffer, frame.damage, window_, gc_);
}

void HackHost::WaitForEvent(std::optional<uint32_t> deadline_ms)
{
    Display* display = display_.get();
    // Sends buffered requests out before sleeping; otherwise the last frame could sit in Xlib's
    // buffer.
    XFlush(display);
    for (;;) {
        // Xlib may already have read events into its own queue, where poll cannot see them, so the
        // queue is emptied before each wait.
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == DestroyNotify && event.xdestroywindow.window == window_) {
                EndRun(RunEnd{kEndedStatus, "the window has gone"});
                return;
            }
            // ConfigureNotify also reports moves and restacking; a different size is what ends the
            // run.
            if (event.type == ConfigureNotify && event.xconfigure.window == window_ &&
                (event.xconfigure.width != width_ || event.xconfigure.height != height_)) {
                width_ = event.xconfigure.width;
                height_ = event.xconfigure.height;
                resized_ = true;
                EndRun(RunEnd{kEndedStatus, "the window changed its size"});
                return;
            }
        }
        // Worked out anew each round, so a wake-up for an unrelated event does not extend the
        // deadline.
        const std::optional<int> timeout_ms = PollTimeoutMs(deadline_ms, NowMs());
        if (!timeout_ms)
            return;
        std::array<pollfd, 2> waits{{{ConnectionNumber(display), POLLIN, 0}, {signals_.Descriptor(), POLLIN, 0}}};
        const int ready = poll(waits.data(), waits.size(), *timeout_ms);
        std::optional<RunEnd> end;
        // An interrupted poll leaves both revents at 0, and the loop goes round again. A hang-up
        // counts only when nothing is left to read, so events that arrived before it are handled
        // first.
        if (ready < 0 && errno != EINTR)
            end = RunEnd{kDisplayGoneStatus, "cannot wait for the X display"};
        else if ((waits[1].revents & POLLIN) != 0 && signals_.Take())
            end = RunEnd{kEndedStatus, "ended by a signal"};
        else if ((waits[0].revents & (POLLHUP | POLLERR)) != 0 && (waits[0].revents & POLLIN) == 0) {
            SayDisplayGone(display);
            end = RunEnd{kDisplayGoneStatus, "the X display has gone away"};
        }
        if (end) {
            EndRun(std::move(*end));
            return;
        }
    }
}

}  // namespace win16::host
