#pragma once
// The idle clock of the X display named by DISPLAY: the server's own screen-saver timer.
#include <X11/Xlib.h>

#include "win16/host/xlib/x_connection.h"
#include "win16/program/watch/idle_clock.h"
#include "win16/program/watch/server_saver_timer.h"

namespace win16::program {

class XIdleClock : public IdleClock {
public:
    // Throws X11Error when the display cannot be opened or has no screen-saver extension.
    XIdleClock();

    void Arm(uint32_t timeout_s) override { timer_.Arm(timeout_s); }
    void Disarm() override { timer_.Disarm(); }
    void Restart() override { timer_.Restart(); }
    int Descriptor() const override { return ConnectionNumber(display_.get()); }
    bool PrepareWait() override;
    bool TakeIdle(short events) override;

private:
    host::DisplayConnection display_;
    ServerSaverTimer timer_;  // gone before the connection, putting the server's settings back
};

}  // namespace win16::program
