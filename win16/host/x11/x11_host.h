#pragma once
// The host on a real X display: the real clock, input from the X server, and the framebuffer shown
// in one override-redirect window over the root while the saver runs (its dialogs drawn into it),
// each top-level window a managed X window of its own otherwise. The saver's window follows the
// root through RandR changes; the run ends with a status of its own when the keyboard and the
// pointer cannot be held or the display goes away.
#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "win16/host/host.h"
#include "win16/host/x11/managed_windows.h"
#include "win16/host/xlib/display_instance.h"
#include "win16/host/xlib/frame_image.h"
#include "win16/host/xlib/x_connection.h"
#include "win16/host/x11/randr_screen.h"
#include "win16/host/x11/screen_window.h"
#include "win16/host/x11/text_input.h"
#include "win16/host/x11/window_icon.h"

namespace win16::host {

class X11Host : public Host {
public:
    // Connects to the display (empty name: $DISPLAY) for a run in the given mode: the saver in one
    // override-redirect window holding the grabs, else each window managed. Throws X11Error with a
    // one-line reason. From then on a lost connection ends the run with kDisplayGoneStatus.
    X11Host(const std::string& display_name, RunMode mode);
    ~X11Host() override;
    X11Host(const X11Host&) = delete;
    X11Host& operator=(const X11Host&) = delete;

    int ScreenWidth() const { return width_; }
    int ScreenHeight() const { return height_; }

    // Once the platform has started with the screen's size: the root window's picture becomes the
    // framebuffer, the platform's pointer is put where the real one is and the monitors are told.
    void CaptureDesktop();
    // Claims the display for the saver: false when another program of ours already holds it.
    bool ClaimDisplay();
    // The picture the window manager shows for our windows outside saver mode.
    void SetWindowIcon(WindowIcon icon) { icon_ = std::move(icon); }

    uint32_t NowMs() const override;
    void Present(const Frame& frame) override;
    void WaitForEvent(std::optional<uint32_t> deadline_ms) override;
    void PointerWarped(int x, int y) override;
    void Beep() override;
    bool MoveWindowWithPointer(HWND hwnd) override;

    // The run is over: grabs released, the window gone from the screen.
    void Finish();

private:
    static void ConnectionBroken(Display* display, void* host);
    // Ends the run with the status and line; from then on nothing is shown or read.
    void End(int exit_status, const std::string& why);
    // Hands queued X events to the platform, up to one piece of input; true when the loop should
    // look again (input arrived, or a part of the saver's window waits to be drawn).
    bool DeliverEvents();
    bool Deliver(XEvent& event);
    // A key the input method took as part of a sequence; its character comes with it when the
    // sequence ends with it.
    bool DeliverComposing(XEvent& event);
    void FollowRoot();
    void TellMonitors();

    DisplayConnection display_;
    RunMode mode_;
    std::string display_gone_;  // the line a broken connection ends the run with
    bool ended_ = false;
    int width_ = 0;
    int height_ = 0;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::unique_ptr<DisplayInstance> instance_;
    std::unique_ptr<RandrScreen> randr_;
    MonitorLayout monitors_;
    std::unique_ptr<ScreenWindow> window_;  // in saver mode
    std::unique_ptr<FrameImage> image_;
    PixelView framebuffer_;  // as the last frame showed it
    RECT exposed_{};         // parts of the saver's window the server asked us to draw again
    std::unique_ptr<TextInput> text_input_;
    WindowIcon icon_;
    std::unique_ptr<ManagedWindows> managed_windows_;  // outside saver mode, once there is a frame
    bool platform_moved_ = false;              // the last frame moved a window, which must repaint
    POINT last_press_{};                       // where the last button went down, on the root
};

}  // namespace win16::host
