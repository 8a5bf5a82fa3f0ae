#pragma once
// The one X window the platform shows its framebuffer in: override-redirect over the whole root,
// so no window manager frames or moves it. It is shown only once the keyboard and the pointer are
// held, and kept above every other window while it is up.
#include <X11/Xlib.h>

#include "win16/host/x11/input_grab.h"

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

    // Takes the grabs, then maps and raises the window and waits until the server shows it; its
    // Expose events follow. False, with nothing shown, when another client keeps a grab.
    bool Map();
    // Gives the grabs back and unmaps.
    void Unmap();
    // The pointer over the window: the platform's arrow, or none while the module hides it.
    void ShowPointer(bool shown);
    // Follows the root's new size.
    void Resize(int width, int height);

    // Events the window and the root report, while the window is meant to be up: a window mapped
    // or raised over it, the window hidden or unmapped by someone else, a grab the server broke.
    // Returns true when it handled the event. A grab taken from us that cannot be taken back
    // unmaps the window: GrabLost() tells.
    bool Watch(const XEvent& event);
    bool GrabLost() const { return grab_lost_; }

private:
    void Raise();
    Cursor Pointer();

    Display* display_;
    Window window_ = 0;
    GC gc_ = nullptr;
    Cursor invisible_ = 0;
    Cursor arrow_ = 0;  // made when first shown
    InputGrab grab_;
    bool mapped_ = false;
    bool pointer_shown_ = true;
    bool grab_lost_ = false;
    bool cursor_defined_ = false;  // on the window, by ShowPointer
};

}  // namespace win16::host
