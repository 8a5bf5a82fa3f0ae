#pragma once
// What the platform needs from the machine it runs on: a clock, a place to wait for input, and a
// screen to show. The headless host (virtual clock, scripted input, PNG output) and the X11 host
// implement it; the message loop of win16/user is its only caller of Present and WaitForEvent.
// The platform pushes what is to be seen; a host never reads USER or GDI state itself, and hands
// input back through win16/host/input.h.
#include <cstdint>
#include <optional>

#include "win16/host/frame.h"

namespace win16::host {

// What the program runs, which a display host must know from the start: the saver covers the
// screen and holds every input; the settings are ordinary windows among the desktop's; a hack
// draws into a window another program owns.
enum class RunMode { Saver, Configure, Hack };

class Host {
public:
    virtual ~Host() = default;

    // Milliseconds since the platform started.
    virtual uint32_t NowMs() const = 0;

    // Called by the message loop right before it waits, and by the program before the module starts
    // and after it ends. The frame's references are valid until the next call.
    virtual void Present(const Frame& frame) { (void)frame; }

    // Called by the message loop when no message is waiting and no timer is due. Returns once input
    // has been delivered (through win16/host/input.h) or the clock has reached deadline_ms, whichever
    // comes first; without a deadline it waits for input only. It also returns when the host ends the
    // run (win16/host/run_end.h: the script used up, the display gone).
    virtual void WaitForEvent(std::optional<uint32_t> deadline_ms) = 0;

    // SetCursorPos moved the pointer; a real display warps its pointer to match.
    virtual void PointerWarped(int x, int y) { (void)x, (void)y; }

    // MessageBeep: a display with a bell sounds it.
    virtual void Beep() {}

    // The left button went down on the caption of a top-level window. On a desktop whose window
    // manager moves windows for their clients, the host hands it the drag and returns true; the
    // platform then leaves the window to it (the move comes back as input).
    virtual bool MoveWindowWithPointer(HWND hwnd)
    {
        (void)hwnd;
        return false;
    }
};

// The host the platform talks to; set by the program (or a test fixture) before the module starts.
Host& Current();
void Install(Host* host);

}  // namespace win16::host
