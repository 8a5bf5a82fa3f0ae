/*
 * Looks for RandR once, subscribes to its changes on the root, and reads the monitors afresh at
 * each call. Changed uses the event base found in the constructor to tell RandR events from
 * others; once it returns true, Monitors gives the new layout.
 */
#include "win16/host/x11/randr_screen.h"

#include <X11/extensions/Xrandr.h>

namespace win16::host {

RandrScreen::RandrScreen(Display* display) : display_(display)
{
    int error_base = 0;
    present_ = XRRQueryExtension(display_, &event_base_, &error_base) && XRRQueryVersion(display_, &major_, &minor_);
    if (present_)
        XRRSelectInput(display_, DefaultRootWindow(display_),
                       RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
}

bool RandrScreen::Changed(XEvent& event)
{
    // The extension's events are numbered from its base: the screen change is the base itself, and
    // RRNotify, one above, carries the CRTC and output changes.
    if (!present_ || event.type < event_base_ || event.type > event_base_ + RRNotify)
        return false;
    XRRUpdateConfiguration(&event);
    return true;
}

MonitorLayout RandrScreen::Monitors() const
{
    const int screen = DefaultScreen(display_);
    MonitorLayout layout;
    // Monitor lists came with RandR 1.5, so 1.4 falls through to the root's size.
    if (present_ && (major_ > 1 || minor_ >= 5)) {
        int count = 0;
        XRRMonitorInfo* monitors = XRRGetMonitors(display_, RootWindow(display_, screen), True, &count);
        for (int i = 0; i < count; ++i) {
            const XRRMonitorInfo& m = monitors[i];
            // The size before push_back is the index this monitor is about to get.
            if (m.primary)
                layout.primary = layout.monitors.size();
            layout.monitors.push_back(RECT{static_cast<INT>(m.x), static_cast<INT>(m.y),
                                           static_cast<INT>(m.x + m.width), static_cast<INT>(m.y + m.height)});
        }
        if (monitors != nullptr)
            XRRFreeMonitors(monitors);
    }
    if (layout.monitors.empty())
        layout.monitors.push_back(RECT{0, 0, static_cast<INT>(DisplayWidth(display_, screen)),
                                       static_cast<INT>(DisplayHeight(display_, screen))});
    return layout;
}

}  // namespace win16::host
