#pragma once
// Waiting for another process (the server, the window manager, the program) to get somewhere:
// polled with a bounded deadline, never a fixed sleep.
//
//   ASSERT_TRUE(Eventually([&] { return SaverWindow().has_value(); }, 15s));
//   EXPECT_FALSE(Eventually([&] { return SaverShown(); }, 4s));  // it stays away for the whole time
//
// done() may also act (send the next key, move the pointer) before it looks: it is called once per
// round. The rounds start close together and spread out to a tenth of a second, so a quick
// answer comes quickly and a long wait does not keep the machine busy.
#include <algorithm>
#include <chrono>
#include <thread>

namespace tobr::testing {

// Whether done() became true within the time; it is asked at least once, and once more at the end.
template <class Done>
bool Eventually(Done done, std::chrono::milliseconds within)
{
    const auto until = std::chrono::steady_clock::now() + within;
    auto gap = std::chrono::milliseconds(5);
    for (;;) {
        if (done())
            return true;
        const auto now = std::chrono::steady_clock::now();
        if (now >= until)
            return false;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(gap, until - now));
        gap = std::min(gap * 2, std::chrono::milliseconds(100));
    }
}

}  // namespace tobr::testing
