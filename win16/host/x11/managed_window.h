#pragma once
// One top-level window of the platform as an ordinary window of the desktop: managed by the window
// manager, without decorations of its own (the platform draws the frame), showing its part of the
// framebuffer.
#include <X11/Xlib.h>

#include <deque>
#include <string>

#include "win16/host/frame.h"
#include "win16/host/x11/wm_properties.h"

namespace win16::host {

class ManagedWindow {
public:
    // Created unmapped at the window's place, with the properties the manager reads before it maps.
    // owner: the X window of the platform window that owns it, or 0.
    ManagedWindow(Display* display, const WmProperties& properties, const WindowIcon& icon, const ShownWindow& shown,
                  Window owner, bool modal, Cursor cursor);
    ~ManagedWindow();
    ManagedWindow(const ManagedWindow&) = delete;
    ManagedWindow& operator=(const ManagedWindow&) = delete;

    Window Id() const { return window_; }
    const RECT& Rect() const { return rect_; }
    bool Mapped() const { return mapped_; }

    void Map();
    // The platform's window as it is now: moved or resized by the platform, retitled.
    void Follow(const ShownWindow& shown);
    void SetCursor(Cursor cursor);

    // Where the manager says the window is now. True when the platform has to follow: a place we
    // asked for ourselves is only the manager catching up with the platform.
    bool MovedByManager(int x, int y);

private:
    Display* display_;
    const WmProperties& properties_;
    Window window_ = 0;
    RECT rect_{};
    std::string title_;
    Cursor cursor_ = 0;
    bool mapped_ = false;
    std::deque<POINT> asked_;  // the places we asked for that the manager has not confirmed
};

}  // namespace win16::host
