#pragma once
// Sends parts of the framebuffer to a window in the X server's pixel format. Only a band of rows is
// converted at a time, so the client keeps no second copy of the screen, and the pixels travel with
// the request: nothing has to wait for the server to have read them. The band takes the width of
// the part sent, so its rows lie next to each other as the request carries them, and as many rows
// as its memory holds.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstddef>
#include <memory>

#include "win16/host/frame.h"

namespace win16::host {

class FrameImage {
public:
    // Throws X11Error when the display's default visual has no colour masks (not TrueColor).
    FrameImage(Display* display, int width);
    FrameImage(const FrameImage&) = delete;
    FrameImage& operator=(const FrameImage&) = delete;

    // Converts the area of the framebuffer and shows it in a window whose top-left corner is at
    // origin of the screen.
    void Show(const PixelView& screen, const RECT& area, Window window, GC gc, POINT origin = {0, 0});
    // What the window shows, a band at a time, becomes the platform's screen (of the window's
    // size). False when the server gave no picture of some part; that part is black.
    bool Capture(Window source, int width, int height);

private:
    struct ImageDestroyer {
        void operator()(XImage* image) const { XDestroyImage(image); }
    };

    Display* display_;
    int width_;  // of the screen
    std::unique_ptr<XImage, ImageDestroyer> band_;
    size_t band_bytes_ = 0;  // of its memory, at least a row of the screen
};

}  // namespace win16::host
