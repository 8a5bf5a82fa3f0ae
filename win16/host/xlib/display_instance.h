#pragma once
// One saver per X display, whatever Windows directory each uses: the first program claims a
// selection the server keeps for it until its connection closes, and a later one on the same
// display sees that owner and runs as a second instance.
#include <X11/Xlib.h>

namespace win16::host {

class DisplayInstance {
public:
    explicit DisplayInstance(Display* display);
    ~DisplayInstance();
    DisplayInstance(const DisplayInstance&) = delete;
    DisplayInstance& operator=(const DisplayInstance&) = delete;

    // False when another program already held the display's claim.
    bool First() const { return first_; }

private:
    Display* display_;
    Window owner_ = 0;
    bool first_ = false;
};

}  // namespace win16::host
