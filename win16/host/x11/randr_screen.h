#pragma once
// The root's size and its monitors as RandR reports them while the run goes on.
#include <X11/Xlib.h>

#include <cstddef>
#include <vector>

#include "win16/types.h"

namespace win16::host {

struct MonitorLayout {
    std::vector<RECT> monitors;  // root coordinates
    size_t primary = 0;
};

class RandrScreen {
public:
    // Asks for the root's size and monitor changes when the server has RandR.
    explicit RandrScreen(Display* display);

    // True for a RandR event; Xlib's idea of the root's size is brought up to date by it.
    bool Changed(XEvent& event);
    // The monitors; one covering the root when the server has no RandR 1.5.
    MonitorLayout Monitors() const;

private:
    Display* display_;
    bool present_ = false;
    int event_base_ = 0;
    int major_ = 0;
    int minor_ = 0;
};

}  // namespace win16::host
