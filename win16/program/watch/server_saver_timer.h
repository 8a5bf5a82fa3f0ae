#pragma once
// The X server's own screen-saver timer, borrowed as the watcher's clock. The server counts the idle
// time from every input device (XTest input included) and, when its time-out passes, activates its
// saver; registered as the external saver (MIT-SCREEN-SAVER), the watcher is told instead of the
// screen being blanked. A client that suspends the screen saver (XScreenSaverSuspend, as video
// players do) keeps the server from activating it, so the watcher never starts the saver then: the
// extension has no request that reports a suspension, only this effect of it.
#include <X11/Xlib.h>

#include <cstdint>

#include "win16/program/watch/kept_server_settings.h"

namespace win16::program {

class ServerSaverTimer {
public:
    // Throws X11Error when the display lacks the screen-saver extension. The server's own settings
    // are those it has, or those a killed watcher kept while the server still has its changes.
    explicit ServerSaverTimer(Display* display);
    // The server's own settings are put back.
    ~ServerSaverTimer();
    ServerSaverTimer(const ServerSaverTimer&) = delete;
    ServerSaverTimer& operator=(const ServerSaverTimer&) = delete;

    // Activation after timeout_s seconds without input; the server then maps an invisible window
    // of ours instead of blanking. Throws X11Error when another client is the external saver.
    // The server's own settings are kept before the first change.
    void Arm(uint32_t timeout_s);
    // The server's saver as it was before the watcher came; nothing kept any more.
    void Disarm();
    // Deactivates the server's saver when it is on and starts its count again.
    void Restart();

    // True for the server's notice that its saver has become active.
    bool IsActivation(const XEvent& event) const;

private:
    Display* display_;
    int event_base_ = 0;
    bool armed_ = false;
    KeptServerSettings kept_;
    ServerSaverSettings own_;  // the server's
};

}  // namespace win16::program
