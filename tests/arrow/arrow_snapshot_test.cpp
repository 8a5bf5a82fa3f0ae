// The control's pictures at three sizes, at rest and with each half held, compared by decoded
// pixels with the reviewed pictures in docs/arrow.
#include <filesystem>
#include <string>

#include "arrow_fixture.h"
#include "win16/host/headless/png_file.h"

namespace arrow_test {
namespace {

const std::string kPictureDir = std::string(TOBR_SOURCE_DIR) + "/docs/arrow";

win16::gdi::Surface PictureOf(HWND hwnd)
{
    RECT rc;
    GetWindowRect(hwnd, &rc);
    win16::gdi::Surface picture;
    picture.width = rc.right - rc.left;
    picture.height = rc.bottom - rc.top;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            picture.pixels.push_back(win16::gdi::Screen().At(x, y));
    return picture;
}

// A missing reference is written as a candidate for review; a differing picture is written beside
// the reference as NAME-ACTUAL.png.
void ExpectMatchesReference(const win16::gdi::Surface& picture, const std::string& name)
{
    const std::string reference = kPictureDir + "/" + name + ".png";
    if (!std::filesystem::exists(reference)) {
        std::filesystem::create_directories(kPictureDir);
        win16::host::WritePng(picture, reference);
        ADD_FAILURE() << "no reference picture; wrote a candidate to " << reference << " for review";
        return;
    }
    const win16::gdi::Surface expected = win16::host::ReadPng(reference);
    if (expected.width != picture.width || expected.height != picture.height || expected.pixels != picture.pixels) {
        const std::string actual = kPictureDir + "/" + name + "-ACTUAL.png";
        win16::host::WritePng(picture, actual);
        ADD_FAILURE() << "the control differs from " << reference << "; it is in " << actual;
    }
}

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
    win16::gdi::Surface HeldPicture(HWND hwnd, POINT client)
    {
        POINT pt = client;
        ClientToScreen(hwnd, &pt);
        win16::gdi::Surface held;
        const uint32_t base = (host_.NowMs() / 1000 + 1) * 1000;
        PressAt(base, pt, win16::user::MouseButton::Left);
        At(base + 10, [&] { held = PictureOf(hwnd); });
        ReleaseAt(base + 20, win16::user::MouseButton::Left);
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
        const win16::gdi::Surface normal = PictureOf(hwnd);
        ExpectMatchesReference(normal, stem);
        ExpectMatchesReference(HeldPicture(hwnd, {1, 1}), stem + "_upper_inverted");
        ExpectMatchesReference(HeldPicture(hwnd, {1, static_cast<INT>(size.height - 2)}), stem + "_lower_inverted");
        // Released, the control is as it was.
        EXPECT_EQ(PictureOf(hwnd).pixels, normal.pixels);
        DestroyWindow(hwnd);
        Settle();
        // Painting and the presses left no pen, brush, DC, timer or instance behind.
        EXPECT_EQ(LiveCounts{}, before);
    }
}

}  // namespace
}  // namespace arrow_test
