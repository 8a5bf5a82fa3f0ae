/*
 * Holds the keyboard and pointer grabs on the root window and tracks each with its own flag. Take
 * repeats Attempt until both are held or its patience runs out, while TakeBack tries once.
 */
#include "win16/host/x11/input_grab.h"

#include <chrono>
#include <thread>

namespace win16::host {

namespace {

constexpr auto kGrabPatience = std::chrono::seconds(2);
constexpr auto kGrabRetry = std::chrono::milliseconds(20);

}  // namespace

InputGrab::InputGrab(Display* display, unsigned pointer_events)
    : display_(display), root_(DefaultRootWindow(display)), pointer_events_(pointer_events)
{
}

InputGrab::~InputGrab() { Release(); }

// Asks only for what is missing, so a retry does not disturb a grab already held.
bool InputGrab::Attempt(Cursor cursor)
{
    if (!keyboard_)
        keyboard_ = XGrabKeyboard(display_, root_, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
    if (!pointer_)
        pointer_ = XGrabPointer(display_, root_, False, pointer_events_, GrabModeAsync, GrabModeAsync, None, cursor,
                                CurrentTime) == GrabSuccess;
    return Held();
}

bool InputGrab::Take(Cursor cursor)
{
    const auto until = std::chrono::steady_clock::now() + kGrabPatience;
    while (!Attempt(cursor)) {
        // Checked after an attempt, so at least one is made. On failure one of the two may remain
        // held until Release.
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(kGrabRetry);
    }
    return true;
}

bool InputGrab::TakeBack(Cursor cursor) { return Attempt(cursor); }

void InputGrab::ChangeCursor(Cursor cursor)
{
    if (pointer_)
        XChangeActivePointerGrab(display_, pointer_events_, cursor, CurrentTime);
}

void InputGrab::Release()
{
    if (pointer_)
        XUngrabPointer(display_, CurrentTime);
    if (keyboard_)
        XUngrabKeyboard(display_, CurrentTime);
    // Cleared so that a second Release, such as the destructor's, sends nothing.
    keyboard_ = pointer_ = false;
}

}  // namespace win16::host
