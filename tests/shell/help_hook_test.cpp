/*
 * Calls the help hook directly with made-up messages and checks its three ways out. F1 pressed in
 * a dialog returns 1 and posts the help message to the top window of the chain. Menus and message
 * boxes return 0 and go no further. Everything else goes to the next hook, here a recorder whose
 * answer comes back unchanged. SetUp must fill in the help message and the next hook in g_saver
 * before a test calls the hook.
 */
#include <vector>

#include "support/module_fixture.h"

namespace {

std::vector<INT> g_nextHookCodes;

DWORD RecordingNextHook(INT nCode, WPARAM wParam, LPMSG lpMsg)
{
    (void)wParam;
    (void)lpMsg;
    g_nextHookCodes.push_back(nCode);
    // A value apart from the hook's own 0 and 1, so a result of 77 can only have come along the
    // chain.
    return 77;
}

class HelpHookTest : public ModuleTest {
protected:
    void SetUp() override
    {
        ModuleTest::SetUp();
        g_nextHookCodes.clear();
        g_saver.uHelpMessage = RegisterWindowMessage(g_saver.szSaverSection);
        g_saver.lpfnNextHook = RecordingNextHook;
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.hInstance = g_saver.hMainInstance;
        wc.lpszClassName = "HelpHookTestWindow";
        ASSERT_NE(RegisterClass(&wc), 0);
        // The windows are nested three deep, so from control_ the hook has to climb past group_ to
        // reach dialog_. Stopping at the direct parent would post to the wrong window.
        dialog_ = CreateWindowEx(0, "HelpHookTestWindow", "dialog", WS_POPUP, 10, 10, 200, 100, 0, 0,
                                 g_saver.hMainInstance, nullptr);
        group_ = CreateWindowEx(0, "HelpHookTestWindow", "", WS_CHILD, 0, 0, 100, 50, dialog_, (HMENU)5,
                                g_saver.hMainInstance, nullptr);
        control_ = CreateWindowEx(0, "HelpHookTestWindow", "", WS_CHILD, 0, 0, 50, 20, group_, (HMENU)6,
                                  g_saver.hMainInstance, nullptr);
        ASSERT_NE(control_, 0);
    }

    std::vector<HWND> PostedHelpTargets()
    {
        std::vector<HWND> targets;
        MSG msg;
        // The same number as both ends of the filter picks out the help message alone. Removing
        // each one lets the next call report only what was posted since.
        while (PeekMessage(&msg, 0, g_saver.uHelpMessage, g_saver.uHelpMessage, PM_REMOVE))
            targets.push_back(msg.hwnd);
        return targets;
    }

    DWORD Hook(INT nCode, HWND hwnd, UINT message, WPARAM key)
    {
        MSG msg{};
        msg.hwnd = hwnd;
        msg.message = message;
        msg.wParam = key;
        return HELPMESSAGEFILTERHOOKFUNCTION(nCode, 0, &msg);
    }

    HWND dialog_ = 0, group_ = 0, control_ = 0;
};

TEST_F(HelpHookTest, F1OnAControlAsksTheDialogForHelp)
{
    EXPECT_EQ(Hook(MSGF_DIALOGBOX, control_, WM_KEYDOWN, VK_F1), 1u);
    EXPECT_EQ(PostedHelpTargets(), std::vector<HWND>{dialog_});
    // With the key already on the dialog there is nothing to climb, and the target is the dialog
    // itself.
    EXPECT_EQ(Hook(MSGF_DIALOGBOX, dialog_, WM_KEYDOWN, VK_F1), 1u);
    EXPECT_EQ(PostedHelpTargets(), std::vector<HWND>{dialog_});
    EXPECT_TRUE(g_nextHookCodes.empty());
}

TEST_F(HelpHookTest, MenusAndMessageBoxesAreNotTreatedAndNotPassedOn)
{
    EXPECT_EQ(Hook(MSGF_MESSAGEBOX, control_, WM_KEYDOWN, VK_F1), 0u);
    EXPECT_EQ(Hook(MSGF_MENU, control_, WM_KEYDOWN, VK_F1), 0u);
    EXPECT_TRUE(PostedHelpTargets().empty());
    EXPECT_TRUE(g_nextHookCodes.empty());
}

TEST_F(HelpHookTest, EverythingElseGoesAlongTheChain)
{
    EXPECT_EQ(Hook(MSGF_DIALOGBOX, control_, WM_KEYDOWN, VK_F2), 77u);
    EXPECT_EQ(Hook(MSGF_DIALOGBOX, control_, WM_KEYUP, VK_F1), 77u);
    // A negative code is passed on even with a key that would otherwise ask for help, as the rule
    // for Windows hooks demands.
    EXPECT_EQ(Hook(-1, control_, WM_KEYDOWN, VK_F1), 77u);
    EXPECT_EQ(Hook(MSGF_DIALOGBOX, 0, WM_KEYDOWN, VK_F1), 77u) << "no window to start the walk from";
    // MSGF_DIALOGBOX is 0, so the codes stand in the order of the four calls, with the -1 third.
    EXPECT_EQ(g_nextHookCodes, (std::vector<INT>{0, 0, -1, 0}));
    EXPECT_TRUE(PostedHelpTargets().empty());
}

}  // namespace
