#pragma once
// What tells the watcher that the session has had no input for the Desktop's time-out: the X
// server's screen-saver timer or the Wayland compositor's idle notification. Either counts the
// input of every client and holds off while a client (a video player) asks it to.
#include <cstdint>

namespace win16::program {

// The watcher's exit status once its display has gone away.
constexpr int kDisplayGoneStatus = 1;

// The clock's display has gone away; the clock has said so in one line.
struct ClockGone {};

class IdleClock {
public:
    virtual ~IdleClock() = default;

    // Counts timeout_s seconds without input from now on, in place of any count before.
    virtual void Arm(uint32_t timeout_s) = 0;
    virtual void Disarm() = 0;
    // Starts the count again, as input would.
    virtual void Restart() = 0;

    // The descriptor the clock's news arrive on.
    virtual int Descriptor() const = 0;
    // Before each wait: sends what is queued. False when news have come already, so the wait must
    // not block. It and TakeIdle throw ClockGone once the display has gone away.
    virtual bool PrepareWait() = 0;
    // After each wait, with what poll saw on the descriptor: takes the news; true when the time-out
    // has passed without input.
    virtual bool TakeIdle(short events) = 0;
};

}  // namespace win16::program
