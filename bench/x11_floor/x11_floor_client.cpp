// The least an X client can do in the saver's steady state, the floor bench_x11_saver measures
// beside the saver: a black override-redirect window over the root, then on each 55 ms tick one
// 68 x 48 image (the rectangle of one step of the figures) put at a new spot and flushed, with the
// ninth tick of each cycle sending nothing as the saver's does, and between ticks one poll of the
// connection, read only when it has something. It takes the saver's arguments and ignores them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr int kImageWidth = 68;
constexpr int kImageHeight = 48;
constexpr unsigned kCycle = 9;

void WaitUntil(Display* display, std::chrono::steady_clock::time_point when)
{
    for (;;) {
        while (XEventsQueued(display, QueuedAlready) > 0) {
            XEvent event;
            XNextEvent(display, &event);
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(when - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        if (poll(&connection, 1, static_cast<int>(left.count())) > 0)
            XEventsQueued(display, QueuedAfterReading);
    }
}

}  // namespace

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return 2;
    const int screen = DefaultScreen(display);
    const int width = DisplayWidth(display, screen);
    const int height = DisplayHeight(display, screen);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = BlackPixel(display, screen);
    attributes.event_mask = KeyPressMask | ButtonPressMask | PointerMotionMask | ExposureMask;
    const Window window = XCreateWindow(display, RootWindow(display, screen), 0, 0, static_cast<unsigned>(width),
                                        static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                                        CWOverrideRedirect | CWBackPixel | CWEventMask, &attributes);
    const GC gc = XCreateGC(display, window, 0, nullptr);
    XMapRaised(display, window);

    std::vector<uint32_t> pixels(static_cast<size_t>(kImageWidth) * kImageHeight);
    XImage* image =
        XCreateImage(display, DefaultVisual(display, screen), static_cast<unsigned>(DefaultDepth(display, screen)),
                     ZPixmap, 0, reinterpret_cast<char*>(pixels.data()), kImageWidth, kImageHeight, 32, 0);
    if (image == nullptr)
        return 2;
    auto next = std::chrono::steady_clock::now();
    for (unsigned step = 0;; ++step) {
        if (step % kCycle != kCycle - 1) {
            std::fill(pixels.begin(), pixels.end(), step * 0x010203u);
            XPutImage(display, window, gc, image, 0, 0, static_cast<int>(step * 97 % (width - kImageWidth)),
                      static_cast<int>(step * 57 % (height - kImageHeight)), kImageWidth, kImageHeight);
            XFlush(display);
        }
        next += 55ms;
        WaitUntil(display, next);
    }
}
