#pragma once
// The host of xscreensaver's hack protocol: the framebuffer drawn into a window that another
// program owns (xscreensaver's saver window, or the root), at that window's size. Input, locking
// and blanking stay with the owner: no grab, no input, no window of our own. SIGTERM ends the run.
#include <X11/Xlib.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "win16/host/hack/end_signals.h"
#include "win16/host/host.h"
#include "win16/host/xlib/frame_image.h"
#include "win16/host/xlib/x_connection.h"

namespace win16::host {

class HackHost : public Host {
public:
    // Connects to $DISPLAY and takes the window's size. Throws X11Error when the display cannot be
    // opened or has no such window.
    explicit HackHost(Window window);
    // The root window of $DISPLAY.
    HackHost();
    ~HackHost() override;
    HackHost(const HackHost&) = delete;
    HackHost& operator=(const HackHost&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Once the platform has started at the window's size: what the window shows becomes the
    // framebuffer (black where the server keeps nothing).
    void CaptureContents();

    uint32_t NowMs() const override;
    void Present(const Frame& frame) override;
    void WaitForEvent(std::optional<uint32_t> deadline_ms) override;

    // True once when the run was ended because the window changed its size; Width and Height are
    // the new size then, for the next run.
    bool TakeResized() { return std::exchange(resized_, false); }

private:
    void Open(std::optional<Window> window);

    DisplayConnection display_;
    Window window_ = 0;
    GC gc_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool resized_ = false;
    EndSignals signals_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::unique_ptr<FrameImage> image_;
};

// The window named by an option or by XSCREENSAVER_WINDOW: decimal or 0x hexadecimal.
std::optional<Window> ParseWindowId(const std::string& text);

}  // namespace win16::host
