#include "win16/program/watch/server_saver_timer.h"

#include <X11/extensions/scrnsaver.h>

#include <algorithm>
#include <cstdio>

#include "win16/host/xlib/x11_error_trap.h"
#include "win16/host/xlib/x11_error.h"

namespace win16::program {

namespace {

// The protocol carries the time-out as a signed 16-bit count of seconds.
constexpr uint32_t kLongestTimeoutS = 32767;

ServerSaverSettings Current(Display* display)
{
    ServerSaverSettings now;
    XGetScreenSaver(display, &now.timeout_s, &now.interval_s, &now.prefer_blanking, &now.allow_exposures);
    return now;
}

// What Arm sets, whatever the time-out: a server that shows this still has a watcher's changes.
bool ChangedByAWatcher(const ServerSaverSettings& now)
{
    return now.interval_s == 0 && now.prefer_blanking == DontPreferBlanking && now.allow_exposures == AllowExposures;
}

}  // namespace

ServerSaverTimer::ServerSaverTimer(Display* display) : display_(display), kept_(display)
{
    int error_base = 0;
    if (!XScreenSaverQueryExtension(display_, &event_base_, &error_base))
        throw host::X11Error("the X display has no screen-saver extension (MIT-SCREEN-SAVER)");
    own_ = Current(display_);
    // A kept file with a server that shows no change of ours is left from an earlier server, or
    // from a watcher killed after it had put the settings back.
    if (const auto kept = kept_.Read(); kept && ChangedByAWatcher(own_))
        own_ = *kept;
    XScreenSaverSelectInput(display_, DefaultRootWindow(display_), ScreenSaverNotifyMask);
}

ServerSaverTimer::~ServerSaverTimer()
{
    Disarm();
    XScreenSaverSelectInput(display_, DefaultRootWindow(display_), 0);
    XSync(display_, False);
}

void ServerSaverTimer::Arm(uint32_t timeout_s)
{
    const Window root = DefaultRootWindow(display_);
    if (!armed_) {
        // Only one client at a time can be the external saver; another watcher or saver daemon
        // that is makes the request fail.
        host::X11ErrorTrap trap(display_);
        XSetWindowAttributes attributes{};
        XScreenSaverSetAttributes(display_, root, 0, 0, 1, 1, 0, 0, InputOnly, CopyFromParent, 0, &attributes);
        if (trap.Check())
            throw host::X11Error("another program already acts as the X server's screen saver (a second watcher, "
                                 "or a screen-saver daemon)");
        if (!kept_.Write(own_))
            std::fprintf(stderr, "tobrinel: cannot keep the X server's screen-saver settings in %s; killed, the "
                                 "watcher would leave them changed\n", kept_.Path().c_str());
    }
    // No cycling: one activation per idle period.
    XSetScreenSaver(display_, static_cast<int>(std::min(timeout_s, kLongestTimeoutS)), 0, DontPreferBlanking,
                    AllowExposures);
    armed_ = true;
    XFlush(display_);
}

void ServerSaverTimer::Disarm()
{
    if (!armed_)
        return;
    XScreenSaverUnsetAttributes(display_, DefaultRootWindow(display_));
    XSetScreenSaver(display_, own_.timeout_s, own_.interval_s, own_.prefer_blanking, own_.allow_exposures);
    XSync(display_, False);
    kept_.Remove();
    armed_ = false;
}

void ServerSaverTimer::Restart()
{
    XForceScreenSaver(display_, ScreenSaverReset);
    XFlush(display_);
}

bool ServerSaverTimer::IsActivation(const XEvent& event) const
{
    if (event.type != event_base_ + ScreenSaverNotify)
        return false;
    return reinterpret_cast<const XScreenSaverNotifyEvent&>(event).state == ScreenSaverOn;
}

}  // namespace win16::program
