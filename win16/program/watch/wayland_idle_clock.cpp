/*
 * Measures idle time through a compositor notification object that is replaced for each new count.
 * Arm and Restart create it through Count, the listener records its idle event in idled_, and
 * TakeIdle hands that flag over once. PrepareWait comes before polling Descriptor and TakeIdle
 * after it, with poll's result; a connection lost in either ends in ClockGone.
 */
#include "win16/program/watch/wayland_idle_clock.h"

#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <limits>

#include "ext-idle-notify-v1-client-protocol.h"
#include "win16/host/wayland/connection/wayland_error.h"

namespace win16::program {

namespace {

[[noreturn]] void SayGone(const host::WaylandGone& gone)
{
    std::fprintf(stderr, "tobrinel: %s\n", gone.what());
    throw ClockGone{};
}

}  // namespace

WaylandIdleClock::WaylandIdleClock()
{
    notifier_ = static_cast<ext_idle_notifier_v1*>(connection_.BindFirst(ext_idle_notifier_v1_interface));
    seat_ = static_cast<wl_seat*>(connection_.BindFirst(wl_seat_interface));
    if (notifier_ == nullptr || seat_ == nullptr) {
        // The destructor does not run when a constructor throws, so whatever was bound is released
        // here.
        if (notifier_ != nullptr)
            ext_idle_notifier_v1_destroy(notifier_);
        if (seat_ != nullptr)
            wl_seat_destroy(seat_);
        throw host::WaylandError(
            "the Wayland compositor at " + connection_.SocketPath() +
            (notifier_ == nullptr ? " offers no idle notification (ext-idle-notify-v1)" : " has no seat to watch"));
    }
}

WaylandIdleClock::~WaylandIdleClock()
{
    Disarm();
    ext_idle_notifier_v1_destroy(notifier_);
    wl_seat_destroy(seat_);
}

void WaylandIdleClock::Arm(uint32_t timeout_s)
{
    // Clamped first so that the product fits 32 bits: at most 4294967 s, which gives 4294967000
    // ms.
    timeout_ms_ = std::min(timeout_s, std::numeric_limits<uint32_t>::max() / 1000) * 1000;
    Count();
}

void WaylandIdleClock::Disarm()
{
    if (notification_ != nullptr)
        ext_idle_notification_v1_destroy(notification_);
    notification_ = nullptr;
    idled_ = false;
}

void WaylandIdleClock::Restart()
{
    if (notification_ != nullptr)
        Count();
}

void WaylandIdleClock::Count()
{
    // Static because libwayland keeps the pointer to the listener, not a copy of it.
    static const ext_idle_notification_v1_listener listener = {OnIdled, OnResumed};
    // Also clears idled_, so an idle event of the old count cannot be taken for one of the new.
    Disarm();
    notification_ = ext_idle_notifier_v1_get_idle_notification(notifier_, timeout_ms_, seat_);
    ext_idle_notification_v1_add_listener(notification_, &listener, this);
}

int WaylandIdleClock::Descriptor() const { return wl_display_get_fd(connection_.Display()); }

bool WaylandIdleClock::PrepareWait()
{
    try {
        connection_.PrepareWait();
    } catch (const host::WaylandGone& gone) {
        SayGone(gone);
    }
    // False when an idle event is already recorded: the descriptor would not signal it again.
    return !idled_;
}

bool WaylandIdleClock::TakeIdle(short events)
{
    try {
        connection_.FinishWait((events & (POLLIN | POLLHUP | POLLERR)) != 0);
    } catch (const host::WaylandGone& gone) {
        SayGone(gone);
    }
    const bool idled = idled_;
    idled_ = false;
    return idled;
}

void WaylandIdleClock::OnIdled(void* data, ext_idle_notification_v1*)
{
    static_cast<WaylandIdleClock*>(data)->idled_ = true;
}

// Input came: the saver, when one runs, hears of it itself.
void WaylandIdleClock::OnResumed(void*, ext_idle_notification_v1*) {}

}  // namespace win16::program
