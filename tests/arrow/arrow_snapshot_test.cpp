// The control's pictures at three sizes, at rest and with each half held, compared by decoded
// pixels with the reviewed pictures in docs/arrow.
#include <string>

#include "arrow_fixture.h"
#include "support/reference_picture.h"

namespace arrow_test {
namespace {

using tobr::testing::ExpectMatchesReference;
using tobr::testing::WindowPicture;

class ArrowSnapshotTest : public ArrowTest {
public:
    void SetUp() override
    {
        ArrowTest::SetUp();
        ShowWindow(a_, SW_HIDE);
        ShowWindow(b_, SW_HIDE);
        MoveWindow(parent_, 0, 0, 160, 120, TRUE);  // room for the tallest control
        Settle();
    }

    // A control of the given size on the parent, painted.
    HWND Control(INT width, INT height)
    {
        const HWND hwnd = CreateWindow(ARROW_CLASS_NAME, "", WS_CHILD | WS_VISIBLE, 4, 4, width, height, parent_, 9,
                                       kInstance, nullptr);
        Settle();
        return hwnd;
    }

    // The picture while the left button is held at a point of the control, in client coordinates.
    win16::Surface HeldPicture(HWND hwnd, POINT client)
    {
        POINT pt = client;
        ClientToScreen(hwnd, &pt);
        win16::Surface held;
        const uint32_t base = (host_.NowMs() / 1000 + 1) * 1000;
        PressAt(base, pt, win16::host::MouseButton::Left);
        At(base + 10, [&] { held = WindowPicture(hwnd); });
        ReleaseAt(base + 20, win16::host::MouseButton::Left);
        RunUntil(base + 30);
        return held;
    }
};

TEST_F(ArrowSnapshotTest, ArrowsAtThreeSizesAtRestAndWithEachHalfHeld)
{
    struct Size {
        INT width;
        INT height;
    };
    for (const Size size : {Size{15, 15}, Size{16, 31}, Size{40, 80}}) {
        const std::string stem = "arrow_" + std::to_string(size.width) + "x" + std::to_string(size.height);
        SCOPED_TRACE(stem);
        const LiveCounts before;
        const HWND hwnd = Control(size.width, size.height);
        const win16::Surface normal = WindowPicture(hwnd);
        const std::string reference = "docs/arrow/" + stem;
        ExpectMatchesReference(normal, reference + ".png");
        ExpectMatchesReference(HeldPicture(hwnd, {1, 1}), reference + "_upper_inverted.png");
        ExpectMatchesReference(HeldPicture(hwnd, {1, static_cast<INT>(size.height - 2)}),
                               reference + "_lower_inverted.png");
        // Released, the control is as it was.
        EXPECT_EQ(WindowPicture(hwnd).pixels, normal.pixels);
        DestroyWindow(hwnd);
        Settle();
        // Painting and the presses left no pen, brush, DC, timer or instance behind.
        EXPECT_EQ(LiveCounts{}, before);
    }
}

}  // namespace
}  // namespace arrow_test
