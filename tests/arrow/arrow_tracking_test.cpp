// Presses, holds and releases on cpArrow controls by virtual time, as the parent hears them.
#include "arrow_fixture.h"

namespace arrow_test {
namespace {

using win16::host::MouseButton;
using Timeline = std::vector<std::pair<uint32_t, WORD>>;

// Short names keep the tables of presses below readable; L holds and R holds expect different
// codes on the same half.
constexpr MouseButton L = MouseButton::Left;
constexpr MouseButton R = MouseButton::Right;

// How the control looks now, against its picture at rest.
enum class Shown { Normal, UpperInverted, LowerInverted, Other };

// Lets a failed comparison print words instead of numbers. The enum value is the index, so the
// names must stay in the order of Shown.
std::ostream& operator<<(std::ostream& out, Shown shown)
{
    const char* const names[] = {"normal", "upper inverted", "lower inverted", "other"};
    return out << names[static_cast<int>(shown)];
}

// Reads the screen, not the window, so what counts is what a user would see there. The pixels go
// row by row from the top left, with right and bottom excluded; ShownOf walks the rectangle in the
// same order and relies on it.
std::vector<COLORREF> PixelsOf(HWND hwnd)
{
    RECT rc;
    GetWindowRect(hwnd, &rc);
    std::vector<COLORREF> pixels;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            pixels.push_back(win16::gdi::Screen().At(x, y));
    return pixels;
}

// Compares the present pixels with normal, which must come from the same window at the same size
// while it was at rest. The window must still exist, because its rectangle gives the rows.
Shown ShownOf(HWND hwnd, const std::vector<COLORREF>& normal)
{
    RECT rc;
    GetWindowRect(hwnd, &rc);
    // For control A the rectangle runs from row 30 to 61, so mid is (30 + 61) / 2 = 45: rows 30 to
    // 44 are the upper half, 46 to 60 the lower, 15 each.
    const int mid = (rc.top + rc.bottom) / 2;
    const std::vector<COLORREF> now = PixelsOf(hwnd);
    // Which rows each state shows inverted; the middle row never is.
    auto matches = [&](bool upper, bool lower) {
        size_t i = 0;
        for (int y = rc.top; y < rc.bottom; ++y) {
            const bool inverted = (y < mid && upper) || (y > mid && lower);
            // The index runs on across rows, in step with PixelsOf. XOR with 0xFFFFFF flips all
            // three colour bytes, so 0xC0C0C0 has to appear as 0x3F3F3F; a single pixel that
            // differs rejects the state.
            for (int x = rc.left; x < rc.right; ++x, ++i)
                if (now[i] != (inverted ? normal[i] ^ 0xFFFFFF : normal[i]))
                    return false;
        }
        return true;
    };
    if (matches(false, false))
        return Shown::Normal;
    if (matches(true, false))
        return Shown::UpperInverted;
    if (matches(false, true))
        return Shown::LowerInverted;
    // Both halves inverted at once, or a half inverted in part, ends here and fails the test that
    // expected one of the clean states.
    return Shown::Other;
}

class ArrowTrackingTest : public ArrowTest {
public:
    // The clock of the next case: a whole second after everything so far.
    uint32_t NextBase() const { return (host_.NowMs() / 1000 + 1) * 1000; }

    // The codes since base, with times relative to it.
    static Timeline CodesSince(uint32_t base)
    {
        // The log is cleared in SetUp and not between the cases of one test, so codes of earlier
        // cases are skipped by their time. With base 3000, a code logged at 3200 comes out as 200.
        Timeline out;
        for (const auto& [ms, code] : Codes())
            if (ms >= base)
                out.emplace_back(ms - base, code);
        return out;
    }

    // Looks at control A when the clock reaches ms, not at the call. Both vectors are held by
    // reference, so they must live until RunUntil has returned.
    void SampleAt(uint32_t ms, std::vector<Shown>& into, const std::vector<COLORREF>& normal)
    {
        At(ms, [this, &into, &normal] { into.push_back(ShownOf(a_, normal)); });
    }
};

// Runs each row on the same control A, one after the other, so a row also depends on the one
// before leaving the tracking state idle.
TEST_F(ArrowTrackingTest, PressesRepeatAndReleaseAsTheButtonHalfAndShiftSay)
{
    struct Row {
        const char* name;
        std::function<void(ArrowTrackingTest&, uint32_t base)> input;
        Timeline expected;
    };
    const POINT up = kUpperA;
    const POINT down = kLowerA;
    const POINT middle = kMiddleA;
    // Builds the input of a plain press and release. The returned function runs long after this
    // call, so it copies the point, button and length. Shift, when asked for, is down for the
    // press alone.
    auto hold = [](POINT pt, MouseButton button, uint32_t ms, bool shift = false) {
        return [=](ArrowTrackingTest& t, uint32_t base) {
            t.PressAt(base, pt, button, shift);
            t.ReleaseAt(base + ms, button);
        };
    };
    // Each pair is the time since the press and the code. A hold steps at once, again after 200
    // ms, then every 50 ms, and the release sends 8: a 300 ms hold gives 0, 200, 250 and 300. With
    // shift the 8 follows at once and nothing repeats. On the middle row the code is one below
    // that of the upper half, so left, 0 - 1, wraps to 0xFFFF in a WORD, and right gives 2 - 1 =
    // 1; no repeats follow there.
    const Row rows[] = {
        {"a one-second left hold on the upper half",
         hold(up, L, 1000),
         {{0, 0},   {200, 0}, {250, 0}, {300, 0}, {350, 0}, {400, 0}, {450, 0}, {500, 0}, {550, 0},
          {600, 0}, {650, 0}, {700, 0}, {750, 0}, {800, 0}, {850, 0}, {900, 0}, {950, 0}, {1000, 8}}},
        {"a right hold on the lower half", hold(down, R, 300), {{0, 3}, {200, 3}, {250, 3}, {300, 8}}},
        {"a right click on the upper half", hold(up, R, 100), {{0, 2}, {100, 8}}},
        {"a left click on the lower half", hold(down, L, 100), {{0, 1}, {100, 8}}},
        {"shift and left on the upper half", hold(up, L, 300, true), {{0, 6}, {0, 8}}},
        {"shift and left on the lower half", hold(down, L, 300, true), {{0, 7}, {0, 8}}},
        {"shift and right on the upper half", hold(up, R, 300, true), {{0, 4}, {0, 8}}},
        {"shift and right on the lower half", hold(down, R, 300, true), {{0, 5}, {0, 8}}},
        {"a left hold on the middle row", hold(middle, L, 300), {{0, 0xFFFF}, {300, 8}}},
        {"a right hold on the middle row", hold(middle, R, 300), {{0, 1}, {300, 8}}},
        {"shift and left on the middle row", hold(middle, L, 300, true), {{0, 5}, {0, 8}}},
        {"shift and right on the middle row", hold(middle, R, 300, true), {{0, 3}, {0, 8}}},
        {"the other button pressed and released meanwhile",
         [=](ArrowTrackingTest& t, uint32_t base) {
             // The right button goes down and up inside the left hold. The expected codes equal
             // those of an undisturbed 300 ms left hold, so neither event may end the tracking or
             // add a code.
             t.PressAt(base, up, L);
             t.PressAt(base + 100, up, R);
             t.ReleaseAt(base + 150, R);
             t.ReleaseAt(base + 300, L);
         },
         {{0, 0}, {200, 0}, {250, 0}, {300, 8}}},
        // The class takes no double clicks: a quick second click is one more step.
        {"a double click",
         [=](ArrowTrackingTest& t, uint32_t base) {
             t.PressAt(base, up, L);
             t.ReleaseAt(base + 50, L);
             t.PressAt(base + 100, up, L);
             t.ReleaseAt(base + 150, L);
         },
         {{0, 0}, {50, 8}, {100, 0}, {150, 8}}},
        {"a press whose repeat instance cannot be made",
         [=](ArrowTrackingTest& t, uint32_t base) {
             // Queued for the same time as the press but ahead of it, so the failure is armed when
             // the press asks for its instance. The first step and the closing 8 must still
             // arrive; the repeats at 200 and 250 drop out.
             t.At(base, [] { win16::kernel::testing::FailNextProcInstances(1); });
             hold(up, L, 300)(t, base);
         },
         {{0, 0}, {300, 8}}},
        {"a press whose repeat timer cannot be set",
         [=](ArrowTrackingTest& t, uint32_t base) {
             // Here the timer fails instead, with the same codes expected. The count of instances
             // after the run shows that nothing made for the timer is left behind.
             t.At(base, [] { win16::user::testing::FailNextSetTimers(1); });
             hold(up, L, 300)(t, base);
         },
         {{0, 0}, {300, 8}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Constructing a LiveCounts takes the counts at that moment, so this is the state before
        // the press and the LiveCounts{} below is the state after it.
        const LiveCounts before;
        const uint32_t base = NextBase();
        row.input(*this, base);
        // The longest hold lasts 1000 ms, so 100 ms more are run to catch a repeat that outlives
        // its release.
        RunUntil(base + 1100);
        EXPECT_EQ(CodesSince(base), row.expected);
        EXPECT_EQ(LiveCounts{}, before);
        // Capture and g_arrow are shared by both controls; left set, they would spoil the next
        // row's press.
        EXPECT_EQ(GetCapture(), 0);
        EXPECT_EQ(g_arrow.wButton, 0u);
    }
    // Checked over the whole log, all rows together: the low word carries the control's id and the
    // high word its window handle.
    for (const ScrollCode& c : ParentLog())
        ASSERT_EQ(c.lParam, MAKELONG(kIdA, a_));
}

// Counts at 500 ms, in the middle of the repeats. One timer and one instance may exist then, but
// no extra DC or drawing object, so the control may not hold any between messages.
TEST_F(ArrowTrackingTest, HoldKeepsOneTimerAndOneInstanceOnTheControl)
{
    const LiveCounts before;
    LiveCounts during;
    PressAt(0, kUpperA, L);
    At(500, [&] { during = LiveCounts{}; });
    ReleaseAt(600, L);
    RunUntil(700);
    EXPECT_EQ(during.timers, before.timers + 1);
    EXPECT_EQ(during.proc_instances, before.proc_instances + 1);
    EXPECT_EQ(during.dcs, before.dcs);
    EXPECT_EQ(during.objects, before.objects);
    EXPECT_EQ(LiveCounts{}, before);
}

// The ticks at 200, 250 and 300 find the cursor outside, those at 350 and 400 on the lower half,
// 450 and 500 on the middle row, and 550 on the upper half again. That leaves three repeats
// between the press and the release.
TEST_F(ArrowTrackingTest, InversionFollowsTheCursorAndRepeatsPauseOutsideBothHalves)
{
    // The picture at rest has to be taken before the press inverts anything.
    const std::vector<COLORREF> normal = PixelsOf(a_);
    std::vector<Shown> shown;
    size_t timers_outside = 0;
    PressAt(0, kUpperA, L);
    SampleAt(100, shown, normal);
    MoveAt(120, kOutside);
    SampleAt(130, shown, normal);
    At(310, [&] { timers_outside = win16::user::testing::LiveTimerCount(); });
    MoveAt(320, kLowerA);
    SampleAt(330, shown, normal);
    MoveAt(420, kMiddleA);
    SampleAt(430, shown, normal);
    MoveAt(520, kUpperA);
    SampleAt(530, shown, normal);
    MoveAt(540, {kUpperA.x + 3, kUpperA.y + 2});  // within the same half: nothing changes
    SampleAt(545, shown, normal);
    ReleaseAt(600, L);
    SampleAt(610, shown, normal);
    RunUntil(700);

    EXPECT_EQ(shown, (std::vector<Shown>{Shown::UpperInverted, Shown::Normal, Shown::LowerInverted, Shown::Normal,
                                         Shown::UpperInverted, Shown::UpperInverted, Shown::Normal}));
    EXPECT_EQ(timers_outside, 1u);
    // Outside the halves the timer runs on and sends nothing; back over a half it sends that half's code.
    EXPECT_EQ(Codes(), (Timeline{{0, 0}, {350, 1}, {400, 1}, {550, 0}, {600, 8}}));
}

// The press itself treats the middle row as the lower half for display, while a move along that
// same row, one pixel to the right, restores the normal picture. The release at 100 comes before
// the first repeat would be due.
TEST_F(ArrowTrackingTest, PressOnTheMiddleRowShowsTheLowerHalfUntilTheCursorMoves)
{
    const std::vector<COLORREF> normal = PixelsOf(a_);
    std::vector<Shown> shown;
    PressAt(0, kMiddleA, L);
    SampleAt(10, shown, normal);
    MoveAt(20, {kMiddleA.x + 1, kMiddleA.y});
    SampleAt(30, shown, normal);
    ReleaseAt(100, L);
    SampleAt(110, shown, normal);
    RunUntil(200);
    EXPECT_EQ(shown, (std::vector<Shown>{Shown::LowerInverted, Shown::Normal, Shown::Normal}));
}

// The end code goes out with the press at time 0, yet the inversion still follows the cursor until
// the button comes up at 500, and that release sends nothing more.
TEST_F(ArrowTrackingTest, ShiftPressTracksUntilItsReleaseWithoutRepeats)
{
    const std::vector<COLORREF> normal = PixelsOf(a_);
    std::vector<Shown> shown;
    // Starts at a value no count here reaches, so the test fails if the sample is not taken.
    size_t timers_held = 99;
    PressAt(0, kLowerA, R, true);
    SampleAt(10, shown, normal);
    At(20, [&] { timers_held = win16::user::testing::LiveTimerCount(); });
    MoveAt(30, kUpperA);
    SampleAt(40, shown, normal);
    ReleaseAt(500, R);
    SampleAt(510, shown, normal);
    RunUntil(600);
    EXPECT_EQ(shown, (std::vector<Shown>{Shown::LowerInverted, Shown::UpperInverted, Shown::Normal}));
    EXPECT_EQ(timers_held, 0u);
    EXPECT_EQ(Codes(), (Timeline{{0, 5}, {0, 8}}));
}

TEST_F(ArrowTrackingTest, SecondControlIsIgnoredWhileOneTracks)
{
    HWND capture_meanwhile = 0;
    HWND tracking_meanwhile = 0;
    size_t timers_meanwhile = 0;
    PressAt(0, kUpperA, L);
    PressAt(100, kUpperB, R);  // the capture hands it to A, which ignores it
    At(110, [&] {
        // Sent straight to B's window procedure, past the capture, so B has to refuse the press by
        // itself while A is tracking.
        SendMessage(b_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(5, 5));
        capture_meanwhile = GetCapture();
        tracking_meanwhile = g_arrow.hwndControl;
        timers_meanwhile = win16::user::testing::LiveTimerCount();
    });
    ReleaseAt(150, R);
    // The press at 100 moved the cursor over B. It must be back on A's upper half before the first
    // tick at 200, or the expected repeats at 200 and 250 would be missing.
    MoveAt(160, kUpperA);
    ReleaseAt(300, L);
    RunUntil(400);

    EXPECT_EQ(capture_meanwhile, a_);
    EXPECT_EQ(tracking_meanwhile, a_);
    EXPECT_EQ(timers_meanwhile, 1u);
    EXPECT_EQ(Codes(), (Timeline{{0, 0}, {200, 0}, {250, 0}, {300, 8}}));
    for (const ScrollCode& c : ParentLog())
        EXPECT_EQ(HIWORD(c.lParam), a_);

    // Idle again, B tracks as A did.
    PressAt(500, kUpperB, L);
    ReleaseAt(550, L);
    RunUntil(600);
    // Four codes came from A's hold, so B's press and release are entries 4 and 5. The size is
    // asserted first because those two are indexed directly.
    ASSERT_EQ(ParentLog().size(), 6u);
    EXPECT_EQ(ParentLog()[4].lParam, MAKELONG(kIdB, b_));
    EXPECT_EQ(ParentLog()[5].code, SB_ENDSCROLL);
}

// Tracking that loses the capture without its release ends on the control that started it: the
// timer is stopped, the instance freed, and the next press anywhere is heard.
struct Interruption {
    const char* name;
    // Runs 100 ms into a left hold on A's upper half, before the first repeat.
    std::function<void(HWND parent, HWND control)> at_100;
    Timeline expected;
};

class ArrowInterruptionTest : public ArrowTrackingTest, public ::testing::WithParamInterface<Interruption> {};

// Interrupts a hold on A at 100, lets the late release come at 300, looks at what is left at 350,
// then presses B from 400 to 450 to show that tracking can start again.
TEST_P(ArrowInterruptionTest, EndsTrackingAndFreesWhatThePressMade)
{
    const Interruption& interruption = GetParam();
    const std::vector<COLORREF> normal = PixelsOf(a_);
    const LiveCounts before;
    LiveCounts after_loss;
    Shown shown_after_loss = Shown::Other;
    PressAt(0, kUpperA, L);
    At(100, [&] { interruption.at_100(parent_, a_); });
    ReleaseAt(300, L);
    At(350, [&] {
        // Where the parent took the capture it still has it, and the press on B at 400 would go to
        // the parent. The counts are taken before that press, so they concern A's hold alone.
        ReleaseCapture();
        after_loss = LiveCounts{};
        // One of the cases destroys A, and then there is no picture left to compare.
        if (IsWindow(a_))
            shown_after_loss = ShownOf(a_, normal);
    });
    PressAt(400, kUpperB, L);
    ReleaseAt(450, L);
    RunUntil(500);

    EXPECT_EQ(Codes(), interruption.expected);
    EXPECT_EQ(after_loss, before);
    if (IsWindow(a_)) {
        EXPECT_EQ(shown_after_loss, Shown::Normal);
    }
    EXPECT_EQ(LiveCounts{}, before);
    ASSERT_FALSE(ParentLog().empty());
    EXPECT_EQ(ParentLog().back().lParam, MAKELONG(kIdB, b_));
}

// Each timeline covers both presses in absolute time. A lost capture shows up at the first tick,
// 200, while WM_CANCELMODE ends the press at once, at 100. No line has a code at 300, since the
// late release must go unheard.
INSTANTIATE_TEST_SUITE_P(
    LostCapture, ArrowInterruptionTest,
    ::testing::Values(
        // The repeat timer notices at its next tick and closes the press as a release would.
        Interruption{"another window takes the capture", [](HWND parent, HWND) { SetCapture(parent); },
                     {{0, 0}, {200, 8}, {400, 0}, {450, 8}}},
        Interruption{"the capture is released by someone else", [](HWND, HWND) { ReleaseCapture(); },
                     {{0, 0}, {200, 8}, {400, 0}, {450, 8}}},
        Interruption{"the control is told to cancel its mode",
                     [](HWND, HWND control) { SendMessage(control, WM_CANCELMODE, 0, 0); },
                     {{0, 0}, {100, 8}, {400, 0}, {450, 8}}},
        // A control going away tells its parent nothing more.
        Interruption{"the control is destroyed", [](HWND, HWND control) { DestroyWindow(control); },
                     {{0, 0}, {400, 0}, {450, 8}}}),
    [](const ::testing::TestParamInfo<Interruption>& row) {
        // Test names may not contain spaces, so the letters and digits alone are kept: "the
        // control is destroyed" becomes thecontrolisdestroyed. Two names must not become equal by
        // this.
        std::string name;
        for (const char* p = row.param.name; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p)))
                name += *p;
        return name;
    });

}  // namespace
}  // namespace arrow_test
