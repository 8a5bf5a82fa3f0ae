/*
 * Checks which pixels windows may draw on and which areas they are asked to repaint when windows
 * above them change. Results are read from the framebuffer through Pixel, and pending repaints are
 * found by peeking for WM_PAINT. A typical test stacks popups, pumps to get the first paints out
 * of the way, makes one change, and compares; without that pump a pending first paint would hide
 * the effect of the change. Counts of live DCs, GDI objects and saved bits show whether resources
 * were given back.
 */
#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

#include "user_fixture.h"
#include "win16/gdi/kept_screen.h"
#include "win16/gdi/screen.h"
#include "win16/host/display.h"
#include "win16/user/save_bits.h"
#include "win16/user/user_testing.h"

namespace {

constexpr COLORREF kRed = RGB(0xFF, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 0xFF);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Takes screen coordinates. The top byte is masked off so that the value compares equal to one
// made with RGB.
COLORREF Pixel(int x, int y) { return win16::gdi::Screen().At(x, y) & 0xFFFFFF; }

// Draws at once through a window DC, outside BeginPaint, so clipping by other windows shows in the
// pixels and no update area is validated. The brush and DC are given back, which keeps the live
// counts meaningful.
void FillClient(HWND hwnd, COLORREF colour)
{
    const HDC hdc = GetDC(hwnd);
    const HBRUSH brush = CreateSolidBrush(colour);
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(hdc, &client, brush);
    DeleteObject(brush);
    ReleaseDC(hwnd, hdc);
}

class PaintingTest : public UserTest {
protected:
    void SetUp() override
    {
        UserTest::SetUp();
        red_ = CreateSolidBrush(kRed);
        ASSERT_NE(RegisterRecorderClass("Red", 0, red_), 0);
        // A class may name a system colour in place of a brush: the colour's index plus one, so
        // that index 0 is not mistaken for no brush.
        ASSERT_NE(RegisterRecorderClass("Highlight", 0, static_cast<HBRUSH>(COLOR_HIGHLIGHT + 1)), 0);
        ASSERT_NE(RegisterRecorderClass("Saver", CS_SAVEBITS), 0);
    }

    void TearDown() override
    {
        DeleteObject(red_);
        UserTest::TearDown();
    }

    // Whether the queue offers WM_PAINT for hwnd now, and the update rectangle it would paint.
    static bool WaitsForPaint(HWND hwnd, RECT* bounds = nullptr)
    {
        MSG msg;
        if (!PeekMessage(&msg, hwnd, WM_PAINT, WM_PAINT, PM_NOREMOVE))
            return false;
        if (bounds != nullptr) {
            // Asking for the bounds uses up the repaint: BeginPaint erases and validates, so a
            // second call returns false unless something is invalidated in between. Without bounds
            // the paint stays pending.
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            *bounds = ps.rcPaint;
            EndPaint(hwnd, &ps);
        }
        return true;
    }

    HBRUSH red_ = 0;
};

// A DC still out when the platform starts again is gone with it: its handle, handed out anew,
// is not taken for a window's DC by ReleaseDC.
TEST_F(PaintingTest, ADCLeftOutIsForgottenWhenThePlatformStartsAgain)
{
    const HWND hwnd = Popup({0, 0, 40, 40});
    const HDC left_out = GetDC(hwnd);
    ASSERT_NE(left_out, 0);
    win16::StartPlatform({});
    // Handles start again from the first, so memory DCs reach the number of the one left out.
    std::vector<HDC> made;
    // Stops as soon as a new memory DC carries the old number, or after 16 tries, in which case
    // the assertion below fails.
    while (made.size() < 16 && (made.empty() || made.back() != left_out))
        made.push_back(CreateCompatibleDC(0));
    ASSERT_EQ(made.back(), left_out);
    EXPECT_EQ(ReleaseDC(0, left_out), 0);
    // The DC left out is not counted, and the refused ReleaseDC has freed none of the new ones.
    EXPECT_EQ(win16::gdi::LiveDCCount(), made.size());
    for (const HDC hdc : made)
        EXPECT_TRUE(DeleteDC(hdc));
}

TEST_F(PaintingTest, ShowingInvalidatesWithEraseAndPaintingValidates)
{
    const HWND hwnd = Popup({10, 10, 60, 40}, 0);
    EXPECT_FALSE(WaitsForPaint(hwnd));
    ShowWindow(hwnd, SW_SHOW);
    ASSERT_TRUE(WaitsForPaint(hwnd));
    ClearLog();
    Pump();
    // WM_ERASEBKGND comes second because BeginPaint sends it while WM_PAINT is being handled.
    EXPECT_EQ(MessagesOf(hwnd), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
    EXPECT_FALSE(WaitsForPaint(hwnd));

    InvalidateRect(hwnd, nullptr, FALSE);
    ValidateRect(hwnd, nullptr);
    EXPECT_FALSE(WaitsForPaint(hwnd));

    const RECT a{0, 0, 10, 10};
    const RECT b{30, 20, 40, 30};
    InvalidateRect(hwnd, &a, FALSE);
    InvalidateRect(hwnd, &b, FALSE);
    ClearLog();
    PAINTSTRUCT ps;
    ASSERT_NE(BeginPaint(hwnd, &ps), 0);
    // The smallest rectangle around both areas: (0, 0) from the first and (40, 30) from the
    // second, although the space between them was never invalidated.
    const RECT both{0, 0, 40, 30};
    EXPECT_TRUE(EqualRect(&ps.rcPaint, &both));
    EXPECT_FALSE(ps.fErase);
    EndPaint(hwnd, &ps);
    EXPECT_TRUE(MessagesOf(hwnd).empty());  // nothing asked for erasing
}

TEST_F(PaintingTest, EraseWithTheClassBrushPaintsTheFramebuffer)
{
    const HWND red = Popup({10, 10, 60, 40}, WS_VISIBLE, 0, 0, "Red");
    const HWND grey = Popup({100, 10, 150, 40}, WS_VISIBLE, 0, 0, "Highlight");
    (void)red;
    (void)grey;
    Pump();
    EXPECT_EQ(Pixel(10, 10), kRed);
    // Right and bottom edges are exclusive: a window from 10 to 60 has its last column at 59, and
    // 60 is already the bare screen.
    EXPECT_EQ(Pixel(59, 39), kRed);
    EXPECT_EQ(Pixel(60, 39), kBlack);
    EXPECT_EQ(Pixel(9, 10), kBlack);
    EXPECT_EQ(Pixel(120, 20), GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(PaintingTest, ProcedureThatErasesItselfLeavesTheScreenAlone)
{
    // Answering 0 says the background was not erased and keeps the default handling from filling
    // with the red brush. BeginPaint then leaves fErase set, and the pixel inside the window stays
    // black.
    TheRecorder().reply = [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_ERASEBKGND)
            return 0;
        return std::nullopt;
    };
    bool erase_left = false;
    const HWND hwnd = Popup({10, 10, 60, 40}, WS_VISIBLE, 0, 0, "Red");
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    erase_left = ps.fErase != FALSE;
    EndPaint(hwnd, &ps);
    EXPECT_TRUE(erase_left);
    EXPECT_EQ(Pixel(20, 20), kBlack);
}

TEST_F(PaintingTest, DrawingOnALowerWindowLeavesThePopupAboveAlone)
{
    const HWND lower = Popup({0, 0, 100, 100});
    const HWND popup = Popup({50, 50, 150, 150});
    Pump();
    FillClient(popup, kBlue);
    // Filled after the popup on purpose: if the lower window were not clipped, its red would
    // replace the blue between 50 and 100.
    FillClient(lower, kRed);
    EXPECT_EQ(Pixel(10, 10), kRed);
    EXPECT_EQ(Pixel(49, 99), kRed);
    EXPECT_EQ(Pixel(50, 50), kBlue);
    EXPECT_EQ(Pixel(99, 99), kBlue);
    EXPECT_EQ(Pixel(120, 120), kBlue);

    // The screen DC covers everything.
    const HDC screen = GetDC(0);
    // A screen DC is not clipped by windows, so this lands on the popup.
    SetPixel(screen, 60, 60, kRed);
    ReleaseDC(0, screen);
    EXPECT_EQ(Pixel(60, 60), kRed);
}

// A DC kept from GetDC draws where its window can be seen now, after any change above it.
TEST_F(PaintingTest, AKeptDCFollowsTheWindowsAboveIt)
{
    const HWND lower = Popup({0, 0, 100, 100});
    Pump();
    // Taken once, before the steps, and used for the drawing in each of them; its visible area has
    // to keep up without another GetDC.
    const HDC hdc = GetDC(lower);
    const HBRUSH blue = CreateSolidBrush(kBlue);
    HWND upper = 0;
    HWND child = 0;
    // The steps build on each other: each starts from the windows the previous one left, so their
    // order matters.
    const struct {
        const char* what;
        std::function<void()> change;
        bool covered;  // whether (60, 60) is hidden from the lower window afterwards
    } steps[] = {
        {"nothing above", [] {}, false},
        {"a popup opens over it", [&] { upper = Popup({50, 50, 90, 90}); }, true},
        {"the popup moves away", [&] { MoveWindow(upper, 110, 50, 40, 40, FALSE); }, false},
        {"the popup moves back", [&] { SetWindowPos(upper, 0, 55, 55, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }, true},
        {"the popup is hidden", [&] { ShowWindow(upper, SW_HIDE); }, false},
        {"the popup is shown", [&] { ShowWindow(upper, SW_SHOW); }, true},
        {"the lower one rises", [&] { SetWindowPos(lower, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }, false},
        {"the popup rises", [&] { SetWindowPos(upper, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }, true},
        {"its style hides it", [&] {
             // Changes the style bit directly, without ShowWindow or SetWindowPos, and the DC must
             // notice that too.
             SetWindowLong(upper, GWL_STYLE, GetWindowLong(upper, GWL_STYLE) & ~WS_VISIBLE);
         }, false},
        {"its style shows it again", [&] {
             SetWindowLong(upper, GWL_STYLE, GetWindowLong(upper, GWL_STYLE) | WS_VISIBLE);
         }, true},
        {"the popup is destroyed", [&] { DestroyWindow(upper); }, false},
        {"a child with clipping of its own", [&] {
             // The style is needed for the child to count as covering: without WS_CLIPCHILDREN a
             // parent draws over its children. The child spans 55 to 70, so it contains (60, 60).
             SetWindowLong(lower, GWL_STYLE, GetWindowLong(lower, GWL_STYLE) | WS_CLIPCHILDREN);
             child = Child(lower, 1, {55, 55, 70, 70});
         }, true},
        {"the child is destroyed", [&] { DestroyWindow(child); }, false},
    };
    for (const auto& step : steps) {
        step.change();
        const HDC screen = GetDC(0);
        // Blackens the area through the screen DC, so blue left over from an earlier step cannot
        // pass for new drawing.
        PatBlt(screen, 0, 0, 100, 100, BLACKNESS);
        ReleaseDC(0, screen);
        const RECT whole{0, 0, 100, 100};
        FillRect(hdc, &whole, blue);
        // No step covers (10, 10), so blue here proves the DC still draws, and a missing blue at
        // (60, 60) means clipping.
        EXPECT_EQ(Pixel(10, 10), kBlue) << step.what;
        EXPECT_EQ(Pixel(60, 60) == kBlue, !step.covered) << step.what;
    }
    DeleteObject(blue);
    ReleaseDC(lower, hdc);
}

TEST_F(PaintingTest, ChildrenAreClippedOutOnlyWithClipChildren)
{
    const HWND plain = Popup({0, 0, 100, 50});
    Child(plain, 1, {10, 10, 30, 30});
    const HWND clipping = Popup({0, 100, 100, 150}, WS_VISIBLE | WS_CLIPCHILDREN);
    Child(clipping, 1, {10, 10, 30, 30});
    Pump();
    FillClient(plain, kRed);
    FillClient(clipping, kRed);
    EXPECT_EQ(Pixel(20, 20), kRed);
    // The child lies at 110 to 130 on the screen, so this point is inside it and the parent's fill
    // must skip it; (20, 20) is the matching point in the window that does not clip.
    EXPECT_EQ(Pixel(20, 120), kBlack);
    EXPECT_EQ(Pixel(5, 105), kRed);
}

TEST_F(PaintingTest, HidingOrMovingUncoversTheWindowsBelow)
{
    const HWND lower = Popup({0, 0, 100, 100});
    const HWND upper = Popup({50, 50, 150, 150});
    Pump();
    ShowWindow(upper, SW_HIDE);
    RECT bounds;
    ASSERT_TRUE(WaitsForPaint(lower, &bounds));
    // The part of the upper window that overlapped the lower one. Reading the bounds also
    // validated the lower window, so the next check starts clean.
    const RECT uncovered{50, 50, 100, 100};
    EXPECT_TRUE(EqualRect(&bounds, &uncovered));

    ShowWindow(upper, SW_SHOW);  // active, and so on top again
    Pump();
    MoveWindow(upper, 60, 50, 100, 100, TRUE);
    ASSERT_TRUE(WaitsForPaint(lower, &bounds));
    // Moving from 50 to 60 uncovers a strip ten pixels wide, as far down as the lower window
    // reaches.
    const RECT strip{50, 50, 60, 100};
    EXPECT_TRUE(EqualRect(&bounds, &strip));
    EXPECT_TRUE(WaitsForPaint(upper));

    Pump();
    MoveWindow(upper, 70, 50, 100, 100, FALSE);  // no repainting of any kind
    EXPECT_FALSE(WaitsForPaint(lower));
    EXPECT_FALSE(WaitsForPaint(upper));

    DestroyWindow(upper);
    ASSERT_TRUE(WaitsForPaint(lower, &bounds));
    // Starts at 70, not 60: the move without repainting uncovered 60 to 70 but left that strip out
    // of the update area, and destroying the window adds just what it still covered.
    const RECT under{70, 50, 100, 100};
    EXPECT_TRUE(EqualRect(&bounds, &under));
}

TEST_F(PaintingTest, SaveBitsWindowPutsTheScreenBackWithoutRepaints)
{
    const HWND lower = Popup({0, 0, 100, 100}, WS_VISIBLE, 0, 0, "Red");
    Pump();
    // Counted before the dialog exists; returning to this number shows that the storage for the
    // saved bits was freed.
    const size_t objects = win16::gdi::LiveObjectCount();
    const HWND dialog = Popup({20, 20, 60, 60}, WS_VISIBLE, 0, lower, "Saver");
    Pump();
    // Turns the dialog's area blue, so red found there afterwards must come from the saved bits,
    // as the lower window is not asked to paint.
    FillClient(dialog, kBlue);
    EXPECT_EQ(Pixel(30, 30), kBlue);
    EXPECT_EQ(win16::user::SavedBitsCount(), 1u);

    ShowWindow(dialog, SW_HIDE);
    EXPECT_EQ(Pixel(30, 30), kRed);
    EXPECT_FALSE(WaitsForPaint(lower));
    EXPECT_EQ(win16::user::SavedBitsCount(), 0u);
    EXPECT_EQ(win16::gdi::LiveObjectCount(), objects);

    // Runs the same check again with the window leaving by DestroyWindow instead of by hiding.
    ShowWindow(dialog, SW_SHOWNA);
    Pump();
    FillClient(dialog, kBlue);
    DestroyWindow(dialog);
    EXPECT_EQ(Pixel(59, 59), kRed);
    EXPECT_FALSE(WaitsForPaint(lower));
    EXPECT_EQ(win16::gdi::LiveObjectCount(), objects);
    EXPECT_EQ(win16::gdi::LiveDCCount(), 0u);
}

TEST_F(PaintingTest, PaintDCReachesOnlyTheUpdateArea)
{
    const HWND hwnd = Popup({0, 0, 100, 100});
    Pump();
    const RECT corner{0, 0, 10, 10};
    InvalidateRect(hwnd, &corner, FALSE);
    PAINTSTRUCT ps;
    const HDC hdc = BeginPaint(hwnd, &ps);
    const HBRUSH brush = CreateSolidBrush(kBlue);
    const RECT all{0, 0, 100, 100};
    // Asks for the whole client area, but the DC from BeginPaint is limited to the invalidated 10
    // by 10 corner: (9, 9) turns blue and (10, 10) stays black.
    FillRect(hdc, &all, brush);
    DeleteObject(brush);
    EndPaint(hwnd, &ps);
    EXPECT_EQ(Pixel(9, 9), kBlue);
    EXPECT_EQ(Pixel(10, 10), kBlack);
    EXPECT_EQ(win16::gdi::LiveDCCount(), 0u);
}

TEST_F(PaintingTest, UpdateWindowPaintsAtOnceAndOnlyWhenNeeded)
{
    const HWND hwnd = Popup({0, 0, 100, 100});
    ClearLog();
    // Nothing is pumped here: UpdateWindow has WM_PAINT handled before it returns. The second call
    // finds no update area and sends nothing.
    UpdateWindow(hwnd);
    EXPECT_EQ(MessagesOf(hwnd), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
    ClearLog();
    UpdateWindow(hwnd);
    EXPECT_TRUE(MessagesOf(hwnd).empty());
}

TEST_F(PaintingTest, UpdatingAChildPaintsAParentThatDoesNotClipItFirst)
{
    using Seq = std::vector<std::pair<HWND, UINT>>;
    const HWND plain = Popup({0, 0, 100, 50});
    const HWND child = Child(plain, 1, {10, 10, 30, 30});
    ClearLog();
    // The parent may draw over the child, so it has to paint first; in the other order its erasing
    // would wipe out what the child had drawn.
    UpdateWindow(child);
    EXPECT_EQ(Sequence(), (Seq{{plain, WM_PAINT}, {plain, WM_ERASEBKGND}, {child, WM_PAINT}, {child, WM_ERASEBKGND}}));

    const HWND clipping = Popup({0, 100, 100, 150}, WS_VISIBLE | WS_CLIPCHILDREN);
    const HWND inside = Child(clipping, 1, {10, 10, 30, 30});
    ClearLog();
    // A parent that clips its children cannot spoil the child's drawing, so its own paint is left
    // pending.
    UpdateWindow(inside);
    EXPECT_EQ(Sequence(), (Seq{{inside, WM_PAINT}, {inside, WM_ERASEBKGND}}));
}

// Saved bits given up to the screen's budget leave the same screen behind as bits put back: the
// windows below repaint, the desktop paints itself again, its text drawn only where it is bare.
TEST_F(PaintingTest, BitsGivenUpLeaveTheSameScreenAsBitsPutBack)
{
    using win16::gdi::KeptScreen;
    // Three ways for the saving window to uncover the screen: hidden, destroyed, or moved with
    // SWP_NOREDRAW.
    const std::function<void(HWND)> leaves[] = {
        [](HWND w) { ShowWindow(w, SW_HIDE); },
        [](HWND w) { DestroyWindow(w); },
        [](HWND w) { SetWindowPos(w, 0, 60, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW); },
    };
    struct Row {
        size_t leave;
        size_t budget;  // a sixth of the screen
    };
    std::vector<Row> rows;
    // Pushes two neighbouring rows for each way of leaving, the default budget first and the small
    // one second. The comparison at the end relies on that pairing.
    for (size_t leave = 0; leave < std::size(leaves); ++leave)
        for (const size_t budget : {KeptScreen::kDefaultBudgetPixels, size_t{2 * 64 * 64}})
            rows.push_back(Row{leave, budget});
    std::vector<std::vector<COLORREF>> screens;
    ForEachRow(rows, [&](const Row& row) {
        KeptScreen::SetBudget(row.budget);
        win16::host::SetWallpaper(win16::host::WallpaperPainter{
            [](int y, COLORREF* pixels) {
                // The colour changes with column and line, so desktop pixels put back in the wrong
                // place would show up in the comparison.
                for (int x = 0; x < kScreenWidth; ++x)
                    pixels[x] = RGB(x & 0xFF, y, 0x80);
            },
            [](HDC hdc) {
                const HBRUSH green = CreateSolidBrush(RGB(0, 0xFF, 0));
                const RECT band{0, 50, kScreenWidth, 60};  // through the windows
                FillRect(hdc, &band, green);
                DeleteObject(green);
            }});
        const HWND lower = Popup({20, 40, 140, 160}, WS_VISIBLE, 0, 0, "Red");
        Pump();
        const HBRUSH blue = CreateSolidBrush(kBlue);
        ASSERT_NE(RegisterRecorderClass("BlueSaver", CS_SAVEBITS, blue), 0);
        const HWND saver = Popup({0, 0, kScreenWidth, kScreenHeight}, WS_VISIBLE, 0, 0, "BlueSaver");
        Pump();
        // Opened after the saver, so neither putting bits back nor repainting may disturb it;
        // (210, 55) checks that below.
        Popup({200, 45, 260, 70}, WS_VISIBLE, 0, 0, "Red");  // above it
        Pump();
        ASSERT_EQ(Pixel(30, 55), kBlue);
        EXPECT_LE(KeptScreen::HeldPixels(), row.budget);
        ClearLog();
        leaves[row.leave](saver);
        Pump();
        const std::vector<UINT> lower_got = MessagesOf(lower);
        // The lower window repaints when the budget was too small to keep the bits. With the
        // default budget they are put back and no WM_PAINT arrives.
        EXPECT_EQ(std::find(lower_got.begin(), lower_got.end(), WM_PAINT) != lower_got.end(),
                  row.budget < KeptScreen::kDefaultBudgetPixels);
        screens.push_back(win16::gdi::Screen().pixels);
        // Left of the lower window and inside the band, so the desktop's green shows. At (30, 55)
        // the band runs behind the lower window, which must stay red.
        EXPECT_EQ(Pixel(10, 55), RGB(0, 0xFF, 0));
        EXPECT_EQ(Pixel(30, 55), kRed);
        EXPECT_EQ(Pixel(210, 55), kRed);
        // The saver outlives hiding and moving. It has to go before its class can be unregistered,
        // and the class before its brush is deleted.
        if (IsWindow(saver))
            DestroyWindow(saver);
        UnregisterClass("BlueSaver", kInstance);
        DeleteObject(blue);
    });
    ASSERT_EQ(screens.size(), rows.size());
    // Compares whole framebuffers within each pair: index 0 with 1, 2 with 3, 4 with 5.
    for (size_t i = 0; i < rows.size(); i += 2)
        EXPECT_EQ(screens[i], screens[i + 1]) << "leave " << rows[i].leave;
}

}  // namespace
