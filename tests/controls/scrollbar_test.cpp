#include "controls_fixture.h"

namespace controls_test {
namespace {

// A speed bar like the settings dialog's: 160 x 16 at (10, 10), range 1..1000. Its arrows are 16
// pixels long, its thumb is a 16-pixel square travelling over 160 - 48 + 2 = 114 pixels.
class ScrollBarTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        bar_ = Make("SCROLLBAR", "", SBS_HORZ | WS_TABSTOP, 10, 10, 160, 16, 111);
        SetScrollRange(bar_, SB_CTL, 1, 1000, TRUE);
        SetScrollPos(bar_, SB_CTL, 500, TRUE);
        Pump();
        Log().notices.clear();
    }

    // The thumb's left edge for the current position.
    int ThumbLeft() const { return 10 + 15 + (GetScrollPos(bar_, SB_CTL) - 1) * 114 / 999; }

    std::vector<Notice> Heard() const { return Log().notices; }
    Notice Scroll(WORD code, WORD pos) const { return {WM_HSCROLL, code, pos, bar_}; }

    HWND bar_ = 0;
};

TEST_F(ScrollBarTest, HoldingAnArrowRepeatsAfterADelayAndEndsWithEndScroll)
{
    Press(14, 18);
    EXPECT_EQ(Heard(), std::vector<Notice>{Scroll(SB_LINEUP, 500)});
    Run(350);
    EXPECT_EQ(Heard().size(), 1u);
    Run(400);
    Release();
    const std::vector<WORD> codes = Codes(WM_HSCROLL);
    ASSERT_GE(codes.size(), 5u);
    EXPECT_TRUE(std::all_of(codes.begin(), codes.end() - 1, [](WORD c) { return c == SB_LINEUP; }));
    EXPECT_EQ(codes.back(), SB_ENDSCROLL);
    EXPECT_EQ(GetScrollPos(bar_, SB_CTL), static_cast<INT>(500 - (codes.size() - 1)));
    // Once released, the timer stops.
    Run(500);
    EXPECT_EQ(Codes(WM_HSCROLL).size(), codes.size());
}

TEST_F(ScrollBarTest, RepeatsPauseWhileThePointerIsOffTheArrow)
{
    Press(165, 18);
    MoveTo(100, 100);
    Run(1000);
    EXPECT_EQ(Codes(WM_HSCROLL), std::vector<WORD>{SB_LINEDOWN});
    MoveTo(165, 18);
    Run(200);
    Release();
    const std::vector<WORD> codes = Codes(WM_HSCROLL);
    EXPECT_GT(codes.size(), 3u);
    EXPECT_EQ(codes.back(), SB_ENDSCROLL);
}

TEST_F(ScrollBarTest, APressOnTheTrackPagesTowardsThePointerAndStopsAtTheThumb)
{
    // Page steps of 100 move the thumb about 11 pixels each; the pointer is 30 pixels right of it.
    Log().page_step = 100;
    const int x = ThumbLeft() + 16 + 30;
    Press(x, 18);
    Run(2000);
    Release();
    const std::vector<WORD> codes = Codes(WM_HSCROLL);
    ASSERT_GE(codes.size(), 3u);
    EXPECT_EQ(codes.front(), SB_PAGEDOWN);
    EXPECT_EQ(codes.back(), SB_ENDSCROLL);
    // It pages until the thumb lies under the pointer, then stops.
    EXPECT_LE(codes.size(), 6u);
    EXPECT_LE(ThumbLeft(), x);
    EXPECT_GT(ThumbLeft() + 16, x);

    Log().notices.clear();
    Click(ThumbLeft() - 5, 18);
    EXPECT_EQ(Codes(WM_HSCROLL), (std::vector<WORD>{SB_PAGEUP, SB_ENDSCROLL}));
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksAndEndsWithItsPosition)
{
    const int grab = ThumbLeft() + 8;
    Press(grab, 18);
    EXPECT_TRUE(Heard().empty());
    MoveTo(grab + 20, 18);
    MoveTo(grab + 40, 30);
    Release();
    const std::vector<Notice> heard = Heard();
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[0].code, SB_THUMBTRACK);
    EXPECT_EQ(heard[1].code, SB_THUMBTRACK);
    EXPECT_EQ(heard[2], Scroll(SB_THUMBPOSITION, heard[1].value));
    EXPECT_EQ(heard[3].code, SB_ENDSCROLL);
    // 20 pixels of 114 cover about 175 of the range's 999 steps.
    EXPECT_NEAR(heard[0].value, 500 + 175, 10);
    EXPECT_NEAR(heard[1].value, 500 + 350, 10);
    EXPECT_EQ(GetScrollPos(bar_, SB_CTL), heard[1].value);

    // Past the end the position stops at the range's end.
    Log().notices.clear();
    Press(ThumbLeft() + 8, 18);
    MoveTo(300, 18);
    Release();
    EXPECT_EQ(Heard().at(Heard().size() - 2), Scroll(SB_THUMBPOSITION, 1000));
}

TEST_F(ScrollBarTest, TheKeyboardOfAFocusedBar)
{
    struct KeyCase {
        WORD key;
        WORD code;
        INT after;  // the position once the parent has followed, from 500
    };
    const KeyCase cases[] = {
        {VK_LEFT, SB_LINEUP, 499},   {VK_UP, SB_LINEUP, 499},      {VK_RIGHT, SB_LINEDOWN, 501},
        {VK_DOWN, SB_LINEDOWN, 501}, {VK_PRIOR, SB_PAGEUP, 490},   {VK_NEXT, SB_PAGEDOWN, 510},
        {VK_HOME, SB_TOP, 1},        {VK_END, SB_BOTTOM, 1000},
    };
    SetFocus(bar_);
    EXPECT_EQ(SendMessage(bar_, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.key);
        SetScrollPos(bar_, SB_CTL, 500, TRUE);
        Log().notices.clear();
        Key(c.key);
        EXPECT_EQ(Codes(WM_HSCROLL), (std::vector<WORD>{c.code, SB_ENDSCROLL}));
        EXPECT_EQ(GetScrollPos(bar_, SB_CTL), c.after);
    }
    // Keys that mean nothing to a scroll bar send nothing.
    Log().notices.clear();
    Key(VK_SPACE, ' ');
    Key('A', 'a');
    EXPECT_TRUE(Heard().empty());
}

TEST_F(ScrollBarTest, AVerticalBarReportsWithVScroll)
{
    const HWND vertical = Make("SCROLLBAR", "", SBS_VERT, 200, 10, 16, 120, 7);
    SetScrollRange(vertical, SB_CTL, 0, 10, FALSE);
    Click(208, 125);
    Click(208, 12);
    std::vector<Notice> expected = {{WM_VSCROLL, SB_LINEDOWN, 0, vertical},
                                    {WM_VSCROLL, SB_ENDSCROLL, 1, vertical},
                                    {WM_VSCROLL, SB_LINEUP, 1, vertical},
                                    {WM_VSCROLL, SB_ENDSCROLL, 0, vertical}};
    EXPECT_EQ(Heard(), expected);
}

TEST_F(ScrollBarTest, PositionAndRangeCalls)
{
    struct PosCase {
        INT set;
        INT returned;  // the previous position
        INT now;
    };
    const PosCase cases[] = {{0, 500, 1}, {5000, 1, 1000}, {-3, 1000, 1}, {999, 1, 999}};
    for (const PosCase& c : cases) {
        SCOPED_TRACE(c.set);
        EXPECT_EQ(SetScrollPos(bar_, SB_CTL, c.set, FALSE), c.returned);
        EXPECT_EQ(GetScrollPos(bar_, SB_CTL), c.now);
    }
    // A narrower range pulls the position into it.
    SetScrollRange(bar_, SB_CTL, 10, 20, TRUE);
    INT min = 0;
    INT max = 0;
    GetScrollRange(bar_, SB_CTL, &min, &max);
    EXPECT_EQ(min, 10);
    EXPECT_EQ(max, 20);
    EXPECT_EQ(GetScrollPos(bar_, SB_CTL), 20);

    // Not a scroll bar control, a window's own bars, a stale handle: 0 and nothing else.
    EXPECT_EQ(SetScrollPos(parent_, SB_CTL, 5, TRUE), 0);
    EXPECT_EQ(GetScrollPos(bar_, SB_HORZ), 0);
    DestroyWindow(bar_);
    EXPECT_EQ(SetScrollPos(bar_, SB_CTL, 5, TRUE), 0);
    EXPECT_EQ(GetScrollPos(bar_, SB_CTL), 0);
    GetScrollRange(bar_, SB_CTL, &min, &max);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 0);
}

TEST_F(ScrollBarTest, TheTrackTakesTheParentsBrushAndTheThumbFollowsThePosition)
{
    Log().brushes[CTLCOLOR_SCROLLBAR] = static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH));
    SetScrollPos(bar_, SB_CTL, 1, TRUE);
    Pump();
    const COLORREF dark = RGB(0x40, 0x40, 0x40);
    // The page area right of the thumb, and the outline and face of the thumb at the left end.
    EXPECT_EQ(Pixel(100, 18), dark);
    EXPECT_EQ(Pixel(150, 12), dark);
    EXPECT_EQ(Pixel(25, 18), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(33, 18), GetSysColor(COLOR_BTNFACE));

    SetScrollPos(bar_, SB_CTL, 1000, TRUE);
    EXPECT_EQ(Pixel(33, 18), dark);
    EXPECT_EQ(Pixel(145, 18), GetSysColor(COLOR_BTNFACE));
}

}  // namespace
}  // namespace controls_test
