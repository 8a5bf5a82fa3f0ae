#pragma once
// The idle clock of the Wayland compositor named by WAYLAND_DISPLAY: its idle notification
// (ext-idle-notify-v1) on the first seat. The compositor counts the input of every client and
// holds the notification off while a client holds an idle inhibitor.
#include <cstdint>

#include "win16/host/wayland/connection/wayland_connection.h"
#include "win16/program/watch/idle_clock.h"

struct ext_idle_notifier_v1;
struct ext_idle_notification_v1;

namespace win16::program {

class WaylandIdleClock : public IdleClock {
public:
    // Throws WaylandError when the compositor cannot be reached or offers no idle notification.
    WaylandIdleClock();
    ~WaylandIdleClock() override;
    WaylandIdleClock(const WaylandIdleClock&) = delete;
    WaylandIdleClock& operator=(const WaylandIdleClock&) = delete;

    void Arm(uint32_t timeout_s) override;
    void Disarm() override;
    void Restart() override;
    int Descriptor() const override;
    bool PrepareWait() override;
    bool TakeIdle(short events) override;

private:
    // A notification counts from when it is made, so a new count is a new notification.
    void Count();
    static void OnIdled(void* data, ext_idle_notification_v1* notification);
    static void OnResumed(void* data, ext_idle_notification_v1* notification);

    host::WaylandConnection connection_;
    wl_seat* seat_ = nullptr;
    ext_idle_notifier_v1* notifier_ = nullptr;
    ext_idle_notification_v1* notification_ = nullptr;  // none while disarmed
    uint32_t timeout_ms_ = 0;
    bool idled_ = false;
};

}  // namespace win16::program
