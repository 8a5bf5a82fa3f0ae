/*
 * Plays prepared input scripts through a headless host and checks which messages reach a window,
 * in what order and at what host time. The fixture starts the platform and opens one focused
 * window; a script is then wrapped in a host and installed, and the message loop runs until the
 * host ends the run. The window procedure records what it receives in the fixture's vector, which
 * the tests filter by message.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/temp_dir.h"
#include "win16.h"
#include "win16/host/headless/headless_host.h"
#include "win16/host/run_end.h"
#include "win16/platform.h"

namespace win16::host {
namespace {

struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    uint32_t time_ms;

    bool operator==(const Received&) const = default;
};

// A window procedure has no fixture argument, so it finds the test's vector here. SetUp sets the
// pointer before creating the window, because creation already sends messages.
std::vector<Received>* g_received = nullptr;

LRESULT RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
        g_received->push_back({msg, wParam, msg == WM_KEYDOWN || msg == WM_KEYUP || msg == WM_CHAR ? 0 : lParam,
                               Current().NowMs()});
        return 0;
    case WM_TIMER:
        g_received->push_back({msg, wParam, 0, Current().NowMs()});
        return 0;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

// A top-level window with the focus, driven by the platform's own message loop.
class ScriptedInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartPlatform(PlatformOptions{320, 240, 55, dir_.Path() + "/windows"});
        g_received = &received_;
        WNDCLASS wc{};
        wc.lpfnWndProc = RecordingProc;
        wc.lpszClassName = "ScriptedInputTest";
        ASSERT_NE(RegisterClass(&wc), 0);
        hwnd_ = CreateWindowEx(0, "ScriptedInputTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, 0, 0, 0, nullptr);
        ASSERT_NE(hwnd_, 0);
        SetFocus(hwnd_);
    }
    void TearDown() override
    {
        // The platform was handed a bare pointer to host_, so it is taken back before the
        // fixture's members are destroyed.
        Install(nullptr);
        g_received = nullptr;
    }

    // Separate from Run so that a test can set a timer on the new host before the loop starts.
    void UseScript(const std::vector<ScriptCommand>& commands)
    {
        host_ = std::make_unique<HeadlessHost>(std::make_unique<PreparedScript>(commands), HeadlessOutputs{});
        Install(host_.get());
    }
    // The loop of the module's entry, until the host ends the run.
    int Run()
    {
        MSG msg;
        while (GetMessage(&msg, 0, 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        // A loop that ends without the host having ended the run gives 0, which fails the tests
        // that expect 124.
        return EndOfRun() ? EndOfRun()->exit_status : 0;
    }
    int Run(const std::vector<ScriptCommand>& commands)
    {
        UseScript(commands);
        return Run();
    }
    std::vector<Received> Only(std::initializer_list<UINT> messages) const
    {
        std::vector<Received> only;
        for (const Received& r : received_)
            if (std::find(messages.begin(), messages.end(), r.message) != messages.end())
                only.push_back(r);
        return only;
    }

    tobr::testing::TempDir dir_{"input"};
    HWND hwnd_ = 0;
    std::vector<Received> received_;
    std::unique_ptr<HeadlessHost> host_;
};

TEST_F(ScriptedInput, MouseLinesArriveWhereAndWhenTheScriptSays)
{
    // The waits add up: the move comes at 100 and the click at 100 + 50 = 150. The click first
    // moves the pointer to (30, 40), and the middle button lines, which carry no position, act at
    // that same place.
    EXPECT_EQ(Run({script::Wait{100}, script::Move{10, 20}, script::Wait{50}, script::Click{30, 40, host::MouseButton::Right},
                   script::Button{host::MouseButton::Middle, true}, script::Button{host::MouseButton::Middle, false}}),
              124);
    const std::vector<Received> expected = {
        // The platform's own move: the window came up under the pointer resting at the centre.
        {WM_MOUSEMOVE, 0, MAKELONG(160, 120), 0},
        {WM_MOUSEMOVE, 0, MAKELONG(10, 20), 100},
        {WM_MOUSEMOVE, 0, MAKELONG(30, 40), 150},
        {WM_RBUTTONDOWN, MK_RBUTTON, MAKELONG(30, 40), 150},
        {WM_RBUTTONUP, 0, MAKELONG(30, 40), 150},
        {WM_MBUTTONDOWN, MK_MBUTTON, MAKELONG(30, 40), 150},
        {WM_MBUTTONUP, 0, MAKELONG(30, 40), 150},
    };
    EXPECT_EQ(Only({WM_MOUSEMOVE, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_MBUTTONDOWN, WM_MBUTTONUP}), expected);
}

TEST_F(ScriptedInput, ThePointerStartsAtTheCentre)
{
    EXPECT_EQ(Run({script::Button{host::MouseButton::Left, true}}), 124);
    const auto presses = Only({WM_LBUTTONDOWN});
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0].lParam, MAKELONG(160, 120));
}

TEST_F(ScriptedInput, KeysAndTypedTextBecomeKeyMessagesAndCharacters)
{
    EXPECT_EQ(Run({script::Key{KeyStroke{'A', true}}, script::Key{KeyStroke{VK_RETURN}},
                   script::Type{"\xE4!"}}),
              124);
    const std::vector<Received> keys = Only({WM_KEYDOWN, WM_KEYUP});
    const std::vector<WPARAM> downs_and_ups = {VK_SHIFT, 'A', 'A', VK_SHIFT, VK_RETURN, VK_RETURN};
    // Typing the text may add further key messages, so just the first six are compared. The
    // assertion also keeps the loop's index within the vector.
    ASSERT_GE(keys.size(), downs_and_ups.size());
    for (size_t i = 0; i < downs_and_ups.size(); ++i)
        EXPECT_EQ(keys[i].wParam, downs_and_ups[i]) << i;
    std::vector<WPARAM> characters;
    for (const Received& r : Only({WM_CHAR}))
        characters.push_back(r.wParam);
    EXPECT_EQ(characters, (std::vector<WPARAM>{'A', '\r', 0xE4, '!'}));
}

TEST_F(ScriptedInput, AltWithALetterIsASystemKey)
{
    // The fourth field holds Alt down, so the first system message is for Alt itself, before the
    // letter.
    EXPECT_EQ(Run({script::Key{KeyStroke{'W', false, false, true}}}), 124);
    const auto sys = Only({WM_SYSKEYDOWN, WM_SYSCHAR});
    ASSERT_FALSE(sys.empty());
    EXPECT_EQ(sys.front().message, static_cast<UINT>(WM_SYSKEYDOWN));
    EXPECT_EQ(sys.front().wParam, VK_MENU);
}

TEST_F(ScriptedInput, TimersFallDueDuringAWait)
{
    UseScript({script::Wait{1000}});
    ASSERT_NE(SetTimer(hwnd_, 7, 100, nullptr), 0);
    EXPECT_EQ(Run(), 124);
    const auto timers = Only({WM_TIMER});
    ASSERT_FALSE(timers.empty());
    EXPECT_LE(timers.back().time_ms, 1000u);
    // A 100 ms timer fits 10 times into the 1000 ms wait; 8 is accepted because ticks may fall
    // late.
    EXPECT_GE(timers.size(), 8u);
    EXPECT_LE(timers.size(), 10u);
}

}  // namespace
}  // namespace win16::host
