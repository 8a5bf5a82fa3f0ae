#pragma once
// The one X window the platform shows its framebuffer in: override-redirect over the whole root,
// so no window manager frames or moves it. Mapped while the module has a visible top-level window;
// while mapped it holds the keyboard and the pointer, so no input reaches other clients.
#include <X11/Xlib.h>

namespace win16::host {

class ScreenWindow {
public:
    ScreenWindow(Display* display, int width, int height);
    ~ScreenWindow();
    ScreenWindow(const ScreenWindow&) = delete;
    ScreenWindow& operator=(const ScreenWindow&) = delete;

    Window Id() const { return window_; }
    GC Gc() const { return gc_; }
    bool Mapped() const { return mapped_; }

    // Maps and raises the window, waits until the server shows it and takes the grabs.
    void Map();
    // Gives the grabs back and unmaps.
    void Unmap();
    // The pointer over the window: the platform's arrow, or none while the module hides it.
    void ShowPointer(bool shown);

private:
    void Grab();

    Display* display_;
    Window window_ = 0;
    GC gc_ = nullptr;
    Cursor invisible_ = 0;
    Cursor arrow_ = 0;
    bool mapped_ = false;
    bool pointer_shown_ = true;
};

}  // namespace win16::host
