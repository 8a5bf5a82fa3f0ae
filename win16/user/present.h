#pragma once
// Hands the host what is on screen (the framebuffer and its damage, the visible top-level windows,
// the pointer); the message loop does it before every wait.
#include <functional>

#include "win16/host/frame.h"

namespace win16::user {

void PresentFrame();

// Called with every frame right after the host was given it, whichever host that is (the program's
// ready notice watches for its first window so). An empty function: nobody watches.
void ObservePresent(std::function<void(const host::Frame&)> observer);

}  // namespace win16::user
