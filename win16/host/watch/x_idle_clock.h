#pragma once
// The idle clock of the X display named by DISPLAY: the server's own screen-saver timer.
#include <X11/Xlib.h>

#include <memory>

#include "win16/host/watch/idle_clock.h"
#include "win16/host/watch/server_saver_timer.h"

namespace win16::host {

class XIdleClock : public IdleClock {
public:
    // Throws X11Error when the display cannot be opened or has no screen-saver extension.
    XIdleClock();
    ~XIdleClock() override;
    XIdleClock(const XIdleClock&) = delete;
    XIdleClock& operator=(const XIdleClock&) = delete;

    void Arm(uint32_t timeout_s) override { timer_->Arm(timeout_s); }
    void Disarm() override { timer_->Disarm(); }
    void Restart() override { timer_->Restart(); }
    int Descriptor() const override { return ConnectionNumber(display_); }
    bool PrepareWait() override;
    bool TakeIdle(short events) override;

private:
    Display* display_;
    std::unique_ptr<ServerSaverTimer> timer_;
};

}  // namespace win16::host
