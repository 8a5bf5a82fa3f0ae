/*
 * Checks PlaceNewWindow on plain rectangles, without an X server: a table gives the window's size,
 * an optional owner, the pointer and the monitors, and one loop compares the returned top-left
 * corner with the expected one.
 */
#include <gtest/gtest.h>

#include "win16/host/x11/placement.h"

namespace {

using win16::host::PlaceNewWindow;

// Two monitors side by side, the right one lower and smaller: a root of 3200 x 1200 with a dead
// corner, as RandR reports such a desk.
const std::vector<RECT> kTwoMonitors = {{0, 0, 1920, 1080}, {1920, 0, 3200, 1200}};

TEST(Placement, CentredOnTheOwnerElseOnTheMonitorUnderThePointerAndKeptOnIt)
{
    struct Case {
        const char* what;
        int width, height;
        std::optional<RECT> owner;
        POINT pointer;
        std::vector<RECT> monitors;
        POINT expected;
    };
    // Centring on the right monitor gives x = 1920 + (1280 - 400) / 2 = 2360. Near the edge,
    // centring on the owner would give (1700, -75), which is pushed back to x = 1920 - 300 = 1620
    // and y = 0. Across the seam, 220 of the owner's columns lie on the left monitor and 80 on the
    // right, so x = 1750 is held to 1720 on the left one.
    const Case cases[] = {
        {"no owner: the pointer's monitor, left", 400, 300, std::nullopt, {100, 100}, kTwoMonitors, {760, 390}},
        {"no owner: the pointer's monitor, right", 400, 300, std::nullopt, {2500, 1100}, kTwoMonitors, {2360, 450}},
        {"pointer in no monitor: the first", 400, 300, std::nullopt, {2000, 5000}, kTwoMonitors, {760, 390}},
        {"over its owner", 200, 100, RECT{100, 100, 500, 400}, {3000, 10}, kTwoMonitors, {200, 200}},
        {"owner on the right monitor", 200, 100, RECT{2000, 500, 2400, 700}, {10, 10}, kTwoMonitors, {2100, 550}},
        {"owner near the edge: pushed onto the monitor", 300, 200, RECT{1800, 0, 1900, 50}, {0, 0}, kTwoMonitors,
         {1620, 0}},
        {"owner across the seam: the monitor with most of it", 200, 100, RECT{1700, 100, 2000, 300}, {3000, 10},
         kTwoMonitors, {1720, 150}},
        {"larger than the monitor: its top-left corner", 2000, 1300, std::nullopt, {10, 10}, kTwoMonitors, {0, 0}},
        {"one monitor", 398, 290, std::nullopt, {0, 0}, {{0, 0, 640, 480}}, {121, 95}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const POINT at = PlaceNewWindow(c.width, c.height, c.owner, c.pointer, c.monitors);
        EXPECT_EQ(at.x, c.expected.x);
        EXPECT_EQ(at.y, c.expected.y);
    }
}

}  // namespace
