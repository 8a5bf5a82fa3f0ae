#pragma once
// Waiting for another process (the server, the window manager, the program) to get somewhere:
// polled with a bounded deadline, never a fixed sleep.
#include <chrono>
#include <thread>

namespace tobr::testing {

// Whether done() became true within the time; it is asked at least once.
template <class Done>
bool Eventually(Done done, std::chrono::milliseconds within)
{
    const auto until = std::chrono::steady_clock::now() + within;
    for (;;) {
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace tobr::testing
