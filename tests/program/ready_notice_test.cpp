// The ready notice watches the platform's own present path, so it sees every frame whichever host
// shows it, and the host sees every frame whether or not anyone waits for the notice.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "support/test_host.h"
#include "win16.h"
#include "win16/platform.h"
#include "win16/program/ready_notice.h"
#include "win16/user/present.h"

namespace win16::program {
namespace {

// Counts the frames that reach the host, to show that a waiting notice does not hold them back.
class CountingHost : public tobr::testing::TestHost {
public:
    void Present(const host::Frame&) override { ++presented; }
    int presented = 0;
};

// What the reading end holds now: the bytes, and whether the writing end is closed.
struct Heard {
    std::string bytes;
    bool closed = false;
};

// Reads until the pipe has nothing more to give. A result of 0 means the writing end is closed; -1
// means it is still open but empty, and closed stays false.
Heard Drain(int fd)
{
    Heard heard;
    char buffer[16];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got > 0) {
            heard.bytes.append(buffer, static_cast<size_t>(got));
            continue;
        }
        heard.closed = got == 0;
        return heard;
    }
}

LRESULT PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Owns the pipe whose writing end is handed to the notice in the tests.
class ReadyNoticeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartPlatform(PlatformOptions{});
        // Without O_NONBLOCK, Drain would wait forever on an empty pipe that is still open, as
        // after the bare desktop frame.
        ASSERT_EQ(pipe2(ends_, O_NONBLOCK), 0);
    }

    // Closes the reading end alone, since the tests expect the notice to have closed the other.
    void TearDown() override { close(ends_[0]); }

    static void ShowAWindow()
    {
        WNDCLASS wc{};
        wc.lpfnWndProc = PlainProc;
        wc.lpszClassName = "Shown";
        ASSERT_TRUE(RegisterClass(&wc));
        // WS_VISIBLE matters: the notice waits for a frame that shows a window.
        ASSERT_NE(CreateWindow("Shown", "", WS_POPUP | WS_VISIBLE, 10, 10, 50, 40, 0, 0, 0, NULL), 0);
    }

    CountingHost host_;
    int ends_[2] = {-1, -1};
};

TEST_F(ReadyNoticeTest, TheFirstFrameShowingAWindowIsToldOnce)
{
    {
        const ReadyNotice notice(ends_[1]);
        user::PresentFrame();
        EXPECT_EQ(Drain(ends_[0]).bytes, "") << "a frame of the bare desktop";
        ShowAWindow();
        user::PresentFrame();
        const Heard heard = Drain(ends_[0]);
        EXPECT_EQ(heard.bytes, "\n");
        EXPECT_TRUE(heard.closed);
        // A frame after the notice was given, with the descriptor already closed, must still be
        // counted.
        user::PresentFrame();
    }
    EXPECT_EQ(host_.presented, 3) << "the host is given every frame";
}

TEST_F(ReadyNoticeTest, ARunWithoutAWindowOnlyClosesTheDescriptor)
{
    {
        const ReadyNotice notice(ends_[1]);
        user::PresentFrame();
    }
    // Drained after the block, because here it is the notice's destructor that closes the
    // descriptor.
    const Heard heard = Drain(ends_[0]);
    EXPECT_EQ(heard.bytes, "");
    EXPECT_TRUE(heard.closed);
}

TEST_F(ReadyNoticeTest, OnceTheNoticeIsGoneTheFramesStillReachTheHost)
{
    {
        const ReadyNotice notice(ends_[1]);
    }
    ShowAWindow();
    user::PresentFrame();
    // The window is shown after the notice has gone, so this frame must pass through without it.
    EXPECT_EQ(host_.presented, 1);
    EXPECT_TRUE(Drain(ends_[0]).closed);
}

}  // namespace
}  // namespace win16::program
