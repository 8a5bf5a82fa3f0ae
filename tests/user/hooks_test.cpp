/*
 * Installs two message filter hooks and runs messages through them, checking the order of calls
 * and who gets the last word. CallMessageFilter enters at the newest hook, which either answers
 * itself or hands on through DefHookProc and the link it keeps in g_chain. Both hooks log their
 * calls in g_chain, so a test has to reset it before it starts.
 */
#include "user_fixture.h"
#include "win16/user/hooks.h"
#include "win16/user/user_testing.h"

namespace {

using HookTest = UserTest;

// Two hooks that chain the way the platform's hooks do: each keeps the link SetWindowsHook gave it.
struct Chain {
    // Stays null, as nothing was installed before FirstHook; that null marks the end of the chain.
    HOOKPROC first_link = nullptr;
    HOOKPROC second_link = nullptr;
    std::vector<std::pair<char, INT>> calls;
};
// Global because a HOOKPROC is a plain function pointer and has no place for a context.
Chain g_chain;

DWORD FirstHook(INT code, WPARAM wParam, LPMSG msg)
{
    g_chain.calls.emplace_back('1', code);
    return DefHookProc(code, wParam, msg, &g_chain.first_link);
}

// Consumes WM_KEYDOWN of F1, passes everything else on.
DWORD SecondHook(INT code, WPARAM wParam, LPMSG msg)
{
    g_chain.calls.emplace_back('2', code);
    // A negative code must be passed on without a look at the message, so the code is tested
    // before msg is read. A result other than zero stops the chain.
    if (code >= 0 && msg->message == WM_KEYDOWN && msg->wParam == VK_F1)
        return 1;
    return DefHookProc(code, wParam, msg, &g_chain.second_link);
}

TEST_F(HookTest, ChainRunsNewestFirstAndDefHookProcPassesOn)
{
    g_chain = Chain{};
    EXPECT_EQ(SetWindowsHook(WH_MSGFILTER, FirstHook), nullptr);
    g_chain.second_link = SetWindowsHook(WH_MSGFILTER, SecondHook);
    EXPECT_EQ(g_chain.second_link, FirstHook);
    EXPECT_EQ(win16::user::testing::LiveHookCount(), 2u);

    MSG f1{0, WM_KEYDOWN, VK_F1, 0, 0, {}};
    EXPECT_TRUE(win16::user::CallMessageFilter(&f1, MSGF_DIALOGBOX));
    MSG other{0, WM_KEYDOWN, VK_F2, 0, 0, {}};
    EXPECT_FALSE(win16::user::CallMessageFilter(&other, MSGF_MENU));
    // F1 ends at the second hook, so the first does not see it. F2 runs through both. The numbers
    // are the codes: MSGF_DIALOGBOX is 0, MSGF_MENU is 2.
    EXPECT_EQ(g_chain.calls, (std::vector<std::pair<char, INT>>{{'2', 0}, {'2', 2}, {'1', 2}}));

    EXPECT_TRUE(UnhookWindowsHook(WH_MSGFILTER, SecondHook));
    EXPECT_FALSE(UnhookWindowsHook(WH_MSGFILTER, SecondHook));
    g_chain.calls.clear();
    // With the consuming hook gone the same F1 reaches the first hook, which lets it pass.
    EXPECT_FALSE(win16::user::CallMessageFilter(&f1, MSGF_DIALOGBOX));
    EXPECT_EQ(g_chain.calls, (std::vector<std::pair<char, INT>>{{'1', 0}}));
    EXPECT_TRUE(UnhookWindowsHook(WH_MSGFILTER, FirstHook));
    EXPECT_EQ(win16::user::testing::LiveHookCount(), 0u);
    EXPECT_FALSE(win16::user::CallMessageFilter(&f1, MSGF_DIALOGBOX));
}

TEST_F(HookTest, OtherHookTypesAreNotInstalled)
{
    EXPECT_EQ(SetWindowsHook(2 /* WH_KEYBOARD */, FirstHook), nullptr);
    // Null is also the answer for a first hook that was installed, so only the count shows that
    // this one was refused.
    EXPECT_EQ(win16::user::testing::LiveHookCount(), 0u);
    HOOKPROC none = nullptr;
    MSG msg{};
    // With a null link there is no next hook to call, and the answer is 0.
    EXPECT_EQ(DefHookProc(0, 0, &msg, &none), 0u);
}

}  // namespace
