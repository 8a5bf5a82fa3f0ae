// Where a new window goes on the framebuffer when the compositor places the windows itself.
#include <gtest/gtest.h>

#include <vector>

#include "win16/host/wayland/framebuffer_place.h"

namespace {

using win16::host::ClearPlaceFor;

TEST(FramebufferPlace, WhereThePlatformPutItUnlessAnotherWindowIsThereThenBesideOrBelowOne)
{
    struct Case {
        const char* what;
        RECT wanted;
        std::vector<RECT> taken;
        POINT expected;
    };
    // Left, top, right, bottom, with the last two just outside: 356 wide, 234 high.
    const RECT settings{222, 183, 578, 417};
    // On the 800x600 framebuffer a window 200 wide fits right of settings, as 578 + 200 = 778, and
    // takes its top, 183. One 300 wide would end at 878, so it goes below, at 417. In the left
    // case 700 + 250 and 500 + 200 both go over the edge, which leaves 400 - 250 = 150.
    const Case cases[] = {
        {"nothing there", {100, 50, 300, 150}, {}, {100, 50}},
        {"clear of the other", {0, 0, 200, 100}, {settings}, {0, 0}},
        {"over the other: right of it", {250, 200, 450, 300}, {settings}, {578, 183}},
        {"no room to the right: below it", {250, 200, 550, 300}, {settings}, {222, 417}},
        {"no room right or below: left of it", {450, 150, 700, 350}, {{400, 100, 700, 500}}, {150, 100}},
        {"beside the first, clear of the second", {250, 200, 450, 300}, {settings, {578, 183, 800, 300}}, {222, 417}},
        {"no room anywhere: where the platform put it", {100, 100, 700, 500}, {settings}, {100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const POINT at = ClearPlaceFor(c.wanted, c.taken, 800, 600);
        EXPECT_EQ(at.x, c.expected.x);
        EXPECT_EQ(at.y, c.expected.y);
    }
}

}  // namespace
