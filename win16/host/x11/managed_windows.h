#pragma once
// The platform's top-level windows as windows of the desktop, outside saver mode: each dialog is
// an X window of its own, managed by the window manager, at the platform's position and size and
// showing that part of the framebuffer; a popup of the platform's (the system menu) is an
// override-redirect window that holds the pointer while it is up, as X menus do. The manager's
// moves, closes and focus changes go back to the platform.
//
// Where platform windows overlap, the framebuffer holds the upper one; that is also what X shows,
// since the manager keeps an owned dialog above its owner, as the platform's z-order does.
#include <X11/Xlib.h>

#include <map>
#include <memory>
#include <vector>

#include "win16/host/frame.h"
#include "win16/host/xlib/frame_image.h"
#include "win16/host/x11/managed_window.h"
#include "win16/host/x11/pointer_shapes.h"
#include "win16/host/x11/text_input.h"
#include "win16/host/x11/wm_properties.h"
#include "win16/host/x11/wm_requests.h"

namespace win16::host {

class ManagedWindows {
public:
    ManagedWindows(Display* display, TextInput& text_input, WindowIcon icon);
    ~ManagedWindows();
    ManagedWindows(const ManagedWindows&) = delete;
    ManagedWindows& operator=(const ManagedWindows&) = delete;

    // Follows the frame: new windows placed (centred on their owner, else on the monitor under the
    // pointer) and mapped, moved and retitled ones followed, closed ones removed, the damage shown.
    // True when it moved a platform window, which must repaint before the host waits.
    bool Present(const Frame& frame, FrameImage& image, const std::vector<RECT>& monitors);

    enum class Outcome { NotOurs, Handled, Input };
    // Expose, the manager's moves, closes and focus changes on our windows; input events stay with
    // the caller. Without a manager a window of ours takes the focus when it maps or is clicked.
    Outcome Deliver(const XEvent& event, FrameImage& image);
    // After a batch of events: when the focus went to another program, ours is no longer active.
    bool SettleFocus();

    // The platform's caption was pressed at x_root, y_root: the manager moves the window while the
    // button is held. False when there is no manager that offers it.
    bool MoveWithPointer(HWND hwnd, int x_root, int y_root);

private:
    void Clear();

    struct Entry {
        std::unique_ptr<ManagedWindow> managed;  // a dialog the manager looks after
        Window popup = 0;                        // or a popup of ours, override-redirect
        RECT rect{};
    };

    Window IdOf(const Entry& entry) const { return entry.managed ? entry.managed->Id() : entry.popup; }
    const RECT& RectOf(const Entry& entry) const { return entry.managed ? entry.managed->Rect() : entry.rect; }
    HWND HwndOf(Window window) const;
    void Add(const ShownWindow& shown, const Frame& frame, const std::vector<RECT>& monitors, Cursor cursor,
             bool& moved);
    void Remove(HWND hwnd);
    Window MakePopup(const ShownWindow& shown, Cursor cursor);
    void UpdatePopupGrab(Cursor cursor);
    void Show(const Entry& entry, RECT area, FrameImage& image);

    Display* display_;
    TextInput& text_input_;
    WindowIcon icon_;
    WmProperties properties_;
    WmRequests requests_;
    PointerShapes shapes_;
    GC gc_ = nullptr;
    PixelView framebuffer_;
    std::map<HWND, Entry> windows_;
    bool popup_grab_ = false;
    bool focus_may_have_left_ = false;
};

}  // namespace win16::host
