#pragma once
// The keyboard and the pointer, taken for the whole run so that no input reaches another client.
// They are grabbed on the root window, which is always viewable: a saver window that someone
// unmaps does not lose them, and they are taken before anything of ours is shown.
#include <X11/Xlib.h>

namespace win16::host {

class InputGrab {
public:
    InputGrab(Display* display, unsigned pointer_events);
    ~InputGrab();
    InputGrab(const InputGrab&) = delete;
    InputGrab& operator=(const InputGrab&) = delete;

    // Takes whichever is not yet held, trying again for up to about two seconds while another
    // client holds it (a menu or a drag holds a grab for a moment). True once both are held.
    bool Take(Cursor cursor);
    // One attempt at both, for a grab the server broke: another client may hold it by now.
    bool TakeBack(Cursor cursor);
    bool Held() const { return keyboard_ && pointer_; }
    // The server says a grab ended (a FocusOut or LeaveNotify of mode NotifyUngrab on the root).
    void Lost() { keyboard_ = pointer_ = false; }
    void ChangeCursor(Cursor cursor);
    void Release();

private:
    bool Attempt(Cursor cursor);

    Display* display_;
    Window root_;
    unsigned pointer_events_;
    bool keyboard_ = false;
    bool pointer_ = false;
};

}  // namespace win16::host
