#pragma once
// The client-side copy of the framebuffer in the X server's pixel format, pushed to a window a
// rectangle at a time: through MIT-SHM when the server shares memory with us, else over the wire.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include "win16/host/frame.h"

namespace win16::host {

class FrameImage {
public:
    // An image of the size of the screen for the display's default visual and depth.
    FrameImage(Display* display, int width, int height);
    ~FrameImage();
    FrameImage(const FrameImage&) = delete;
    FrameImage& operator=(const FrameImage&) = delete;

    // Converts the area of the framebuffer and shows it in a window whose top-left corner is at
    // origin of the screen.
    void Show(const PixelView& screen, const RECT& area, Window window, GC gc, POINT origin = {0, 0});
    bool SharesMemory() const { return shared_; }

private:
    bool TryShared(int width, int height);

    Display* display_;
    XImage* image_ = nullptr;
    XShmSegmentInfo segment_{};
    bool shared_ = false;
};

}  // namespace win16::host
