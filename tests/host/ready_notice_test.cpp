/*
 * Checks a wrapper that passes calls on to the real host and tells a waiting reader, through a
 * file descriptor, that the first window is shown. The tests put a RecordingHost behind the
 * wrapper and give it the writing end of a pipe, then look at both sides: what the host received
 * and what Drain reads from the pipe.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "win16/program/ready_notice.h"

namespace win16::program {
namespace {

class RecordingHost : public host::Host {
public:
    uint32_t NowMs() const override { return 1234; }
    void Present(const host::Frame&) override { ++presented; }
    void WaitForEvent(std::optional<uint32_t> deadline_ms) override { waited_until = deadline_ms; }
    void PointerWarped(int x, int y) override { warped = POINT{static_cast<INT>(x), static_cast<INT>(y)}; }
    bool MoveWindowWithPointer(HWND hwnd) override
    {
        moved = hwnd;
        // True, unlike a default result, shows that the host's answer is passed back.
        return true;
    }
    void Beep() override { ++beeps; }

    int presented = 0;
    std::optional<uint32_t> waited_until;
    POINT warped{};
    HWND moved = 0;
    int beeps = 0;
};

// What the reading end holds now: the bytes, and whether the writing end is closed.
struct Heard {
    std::string bytes;
    bool closed = false;
};

// Needs a non-blocking descriptor: read then gives 0 once the writing end is closed, and -1 while
// it is open but empty, which ends the loop with closed false. A blocking one would hang in the
// second case.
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

TEST(ReadyNotice, TheFirstFrameShowingAWindowIsToldOnce)
{
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_NONBLOCK), 0);
    RecordingHost shown;
    {
        // The notice closes the writing end itself, so the test closes just ends[0].
        ReadyNotice notice(shown, ends[1]);
        host::Frame desktop_only;
        notice.Present(desktop_only);
        EXPECT_EQ(Drain(ends[0]).bytes, "");

        host::Frame with_window;
        with_window.windows.push_back(host::ShownWindow{.hwnd = 7});
        notice.Present(with_window);
        const Heard heard = Drain(ends[0]);
        EXPECT_EQ(heard.bytes, "\n");
        EXPECT_TRUE(heard.closed);
        notice.Present(with_window);
        // One desktop frame and two with a window: telling the reader takes no frame away from the
        // host.
        EXPECT_EQ(shown.presented, 3);
    }
    close(ends[0]);
}

TEST(ReadyNotice, ARunWithoutAWindowOnlyClosesTheDescriptor)
{
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_NONBLOCK), 0);
    RecordingHost shown;
    {
        ReadyNotice notice(shown, ends[1]);
        notice.Present(host::Frame{});
    }
    const Heard heard = Drain(ends[0]);
    EXPECT_EQ(heard.bytes, "");
    EXPECT_TRUE(heard.closed);
    close(ends[0]);
}

TEST(ReadyNotice, EverythingElseGoesToTheHost)
{
    RecordingHost shown;
    ReadyNotice notice(shown, std::nullopt);
    EXPECT_EQ(notice.NowMs(), 1234u);
    notice.WaitForEvent(99);
    EXPECT_EQ(shown.waited_until, 99u);
    notice.PointerWarped(3, 4);
    EXPECT_EQ(shown.warped.x, 3);
    EXPECT_EQ(shown.warped.y, 4);
    EXPECT_TRUE(notice.MoveWindowWithPointer(5));
    EXPECT_EQ(shown.moved, 5);
    notice.Beep();
    EXPECT_EQ(shown.beeps, 1);
    host::Frame with_window;
    with_window.windows.push_back(host::ShownWindow{.hwnd = 7});
    notice.Present(with_window);
    EXPECT_EQ(shown.presented, 1);
}

}  // namespace
}  // namespace win16::program
