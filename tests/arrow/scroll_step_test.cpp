#include "arrow_fixture.h"
#include "controls/scroll_step.h"

namespace arrow_test {
namespace {

TEST(ApplyScrollCodeTest, CodesStepJumpAndClampWithTheStatusOfTheLastCall)
{
    struct Row {
        WORD code;
        INT value;
        INT expected;
        BYTE status;
    };
    // Line steps +1/-1, page steps +10/-10, limits 100 and -100, presets 42 and -7. One table goes
    // through every row, so each row also shows that a call overwrites the status of the one before.
    const Row rows[] = {
        {SB_LINEUP, 5, 6, SCROLL_WITHIN_LIMITS},
        {SB_LINEDOWN, 5, 4, SCROLL_WITHIN_LIMITS},
        {SB_PAGEUP, 5, 15, SCROLL_WITHIN_LIMITS},
        {SB_PAGEDOWN, 5, -5, SCROLL_WITHIN_LIMITS},
        {SB_THUMBPOSITION, 5, 42, SCROLL_WITHIN_LIMITS},
        {SB_THUMBTRACK, 5, -7, SCROLL_WITHIN_LIMITS},
        {SB_TOP, 5, 100, SCROLL_WITHIN_LIMITS},
        {SB_BOTTOM, 5, -100, SCROLL_WITHIN_LIMITS},
        {SB_ENDSCROLL, 5, 5, SCROLL_WITHIN_LIMITS},
        {SB_LINEUP, 100, 100, SCROLL_AT_TOP_LIMIT},
        {SB_LINEUP, 99, 100, SCROLL_WITHIN_LIMITS},  // reaching a limit is not passing it
        {SB_PAGEUP, 95, 100, SCROLL_AT_TOP_LIMIT},
        {SB_LINEDOWN, -100, -100, SCROLL_AT_BOTTOM_LIMIT},
        {SB_PAGEDOWN, -95, -100, SCROLL_AT_BOTTOM_LIMIT},
        {SB_PAGEDOWN, 50, 40, SCROLL_WITHIN_LIMITS},
        // The 0xFFFF of a press between the halves and every code above 8 are compared unsigned:
        // the value stays, and only the range check speaks in the status.
        {0xFFFF, 5, 5, SCROLL_WITHIN_LIMITS},
        {0x8000, 5, 5, SCROLL_WITHIN_LIMITS},
        {9, 5, 5, SCROLL_WITHIN_LIMITS},
        {0x7FFF, 250, 100, SCROLL_AT_TOP_LIMIT},
        {SB_ENDSCROLL, -300, -100, SCROLL_AT_BOTTOM_LIMIT},
    };
    ScrollStepTable table{1, -1, 10, -10, 100, -100, 42, -7, 0xEE};
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        EXPECT_EQ(ApplyScrollCode(r.code, r.value, &table), r.expected) << "row " << i;
        EXPECT_EQ(table.bStatus, r.status) << "row " << i;
    }
    // The table is read, never changed, apart from its status.
    EXPECT_EQ(table.nLineUpStep, 1);
    EXPECT_EQ(table.nTopLimit, 100);
    EXPECT_EQ(table.nPreset5, -7);
}

TEST(ApplyScrollCodeTest, PresetsOutsideTheLimitsAreClampedToo)
{
    ScrollStepTable table{0, 0, 0, 0, 10, -10, 500, -500, 0};
    EXPECT_EQ(ApplyScrollCode(SB_THUMBPOSITION, 0, &table), 10);
    EXPECT_EQ(table.bStatus, SCROLL_AT_TOP_LIMIT);
    EXPECT_EQ(ApplyScrollCode(SB_THUMBTRACK, 0, &table), -10);
    EXPECT_EQ(table.bStatus, SCROLL_AT_BOTTOM_LIMIT);
}

using MakeArrowWidthOddTest = ArrowTest;

TEST_F(MakeArrowWidthOddTest, EvenWidthGrowsByOneInPlaceOddWidthStays)
{
    struct Row {
        INT width;
        WORD result;
        INT width_after;
    };
    const Row rows[] = {{14, 0, 15}, {15, 1, 15}, {40, 0, 41}};
    for (const Row& r : rows) {
        const HWND hwnd = CreateWindow(ARROW_CLASS_NAME, "", WS_CHILD | WS_VISIBLE, 5, 47, r.width, 20, parent_, 7,
                                       kInstance, nullptr);
        ASSERT_NE(hwnd, 0);
        EXPECT_EQ(MakeArrowWidthOdd(hwnd), r.result) << "width " << r.width;
        RECT rc;
        GetWindowRect(hwnd, &rc);
        EXPECT_EQ(rc.left, 25) << "width " << r.width;
        EXPECT_EQ(rc.top, 67) << "width " << r.width;
        EXPECT_EQ(rc.right - rc.left, r.width_after) << "width " << r.width;
        EXPECT_EQ(rc.bottom - rc.top, 20) << "width " << r.width;
        DestroyWindow(hwnd);
    }
}

TEST_F(MakeArrowWidthOddTest, GoneWindowChangesNothing)
{
    const HWND hwnd = CreateWindow(ARROW_CLASS_NAME, "", WS_CHILD, 5, 47, 14, 20, parent_, 7, kInstance, nullptr);
    DestroyWindow(hwnd);
    EXPECT_EQ(MakeArrowWidthOdd(hwnd), 0);
    EXPECT_FALSE(IsWindow(hwnd));
}

}  // namespace
}  // namespace arrow_test
