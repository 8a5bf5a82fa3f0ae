// A part of the framebuffer reaches a window as it is: each pixel where it belongs in the server's
// colour, across bands of rows and at any column, and nothing around it changes; a screen without
// true colour is refused.
// GoogleTest comes before Xlib, whose macros (None, Bool) would break its headers.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <vector>

#include "win16.h"
#include "win16/host/xlib/frame_image.h"
#include "win16/host/xlib/x11_error.h"
#include "x_server.h"

namespace tobr::testing {
namespace {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 240;
// The window shows this part of the framebuffer.
constexpr RECT kWindowRect{40, 30, 240, 180};
// No pattern pixel in the window has this colour: its red, 0x12, is 18, which PatternAt gives at
// columns 18 and 274, and the window shows 40 to 239.
constexpr unsigned long kBackground = 0x123456;

// Red follows the column and green the row, so within the window no two pixels share a colour and
// a shift by even one pixel shows. At (43, 31) blue is (301 + 93) & 0xFF = 138.
COLORREF PatternAt(int x, int y) { return RGB(x & 0xFF, y & 0xFF, (x * 7 + y * 3) & 0xFF); }

// A COLORREF keeps red in its low byte, while the pixel compared here has red in bits 16 to 23:
// RGB(43, 31, 138) becomes 0x2B1F8A.
unsigned long ServerPixel(COLORREF colour)
{
    return (static_cast<unsigned long>(GetRValue(colour)) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

// Right and bottom are exclusive, so {43, 31, 111, 131} covers columns 43 to 110 and rows 31 to
// 130.
bool Inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

struct ShowCase {
    const char* name;
    RECT area;  // on the screen
};

// Two of the areas reach beyond the window on purpose, and the last also runs past the
// framebuffer, so what is expected is the part that lies in both.
const ShowCase kCases[] = {
    {"a figure's rectangle at odd columns, over two bands of rows", {43, 31, 111, 131}},
    {"the whole window", kWindowRect},
    {"one column", {100, 30, 101, 180}},
    {"one row, wider than the window", {0, 99, kScreenWidth, 100}},
    {"past the screen's corner", {200, 150, kScreenWidth + 50, kScreenHeight + 50}},
};

TEST(FrameImage, APartOfTheFramebufferReachesItsPlaceInTheWindowAndNothingElseChanges)
{
    if (!XvfbInstalled())
        GTEST_SKIP() << "Xvfb is not installed";
    XServer server;
    Display* display = server.Connection();
    ASSERT_NE(display, nullptr);
    const int width = kWindowRect.right - kWindowRect.left;
    const int height = kWindowRect.bottom - kWindowRect.top;
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, width, height, 0, 0, kBackground);
    XMapWindow(display, window);
    const GC gc = XCreateGC(display, window, 0, nullptr);

    // Row by row from the top, so the pixel at (x, y) has index y * kScreenWidth + x.
    std::vector<COLORREF> pixels;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            pixels.push_back(PatternAt(x, y));
    const win16::host::PixelView screen{kScreenWidth, kScreenHeight, pixels.data()};
    win16::host::FrameImage image(display, kScreenWidth);

    for (const ShowCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Puts the background back, so that pixels drawn by the previous case cannot pass for this
        // one's.
        XClearWindow(display, window);
        // The last argument is the screen point that lies at the window's top-left corner: screen
        // (43, 31) belongs at (3, 1) in the window.
        image.Show(screen, c.area, window, gc, POINT{kWindowRect.left, kWindowRect.top});
        XImage* shown = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
        ASSERT_NE(shown, nullptr);
        int wrong = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const int screen_x = x + kWindowRect.left;
                const int screen_y = y + kWindowRect.top;
                const unsigned long expected =
                    Inside(c.area, screen_x, screen_y) ? ServerPixel(PatternAt(screen_x, screen_y)) : kBackground;
                // wrong goes up for each differing pixel, but only the first is reported in
                // detail. std::hex comes after the coordinates, which therefore stay decimal.
                if (XGetPixel(shown, x, y) != expected && wrong++ == 0)
                    ADD_FAILURE() << "first wrong pixel at " << screen_x << "," << screen_y << ": " << std::hex
                                  << XGetPixel(shown, x, y) << " instead of " << expected;
            }
        XDestroyImage(shown);
        EXPECT_EQ(wrong, 0);
    }
    XFreeGC(display, gc);
    XDestroyWindow(display, window);
}

// The image made for the screen is refused with its band; the sanitizer build sees what would leak.
TEST(FrameImage, AScreenWithoutTrueColourIsRefusedAndNothingIsLeftBehind)
{
    if (!XvfbInstalled())
        GTEST_SKIP() << "Xvfb is not installed";
    XServer server(XServer::Manager::Nothing, 8);
    Display* display = server.Connection();
    ASSERT_NE(display, nullptr);
    ASSERT_EQ(DefaultVisual(display, DefaultScreen(display))->c_class, PseudoColor);
    EXPECT_THROW(win16::host::FrameImage(display, kScreenWidth), win16::host::X11Error);
}

}  // namespace
}  // namespace tobr::testing
