// The task-switching keys: Ctrl+Esc asks for the task list, Alt+Esc and Alt+Tab move the activation
// to another window (with Shift, the other way), and none of them is an Escape or a Tab.
#include <vector>

#include "user_fixture.h"
#include "win16/host/input.h"

namespace {

using win16::host::InjectKey;

// Presses the modifiers, strokes the key, releases them in reverse.
void Chord(std::vector<WORD> modifiers, WORD vk)
{
    // The modifiers go down first and come up last, so they are held when the key itself is read.
    for (const WORD m : modifiers)
        InjectKey(m, true, 0);
    // The character travels with the press only: 0x1B for Escape, a tab for Tab, 0 for another
    // key.
    InjectKey(vk, true, vk == VK_ESCAPE ? 0x1B : vk == VK_TAB ? '\t' : 0);
    InjectKey(vk, false, 0);
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
        InjectKey(*it, false, 0);
}

class TaskSwitchTest : public UserTest {
protected:
    void SetUp() override
    {
        UserTest::SetUp();
        // Created from the bottom up, since a new popup opens above the earlier ones; the order is
        // then top, middle, bottom. The Pump and ClearLog at the end keep the set-up's own
        // messages out of the checks.
        bottom_ = Popup({100, 0, 150, 50});
        middle_ = Popup({50, 0, 100, 50});
        top_ = Popup({0, 0, 50, 50});
        SetActiveWindow(top_);
        Pump();
        ClearLog();
    }

    // The system commands that reached each window, and the keys other than the modifiers.
    static std::vector<WPARAM> CommandsOf(HWND hwnd)
    {
        std::vector<WPARAM> commands;
        for (const Received& r : TheRecorder().log)
            if (r.hwnd == hwnd && r.message == WM_SYSCOMMAND)
                commands.push_back(r.wParam);
        return commands;
    }
    static std::vector<WPARAM> KeysDown()
    {
        std::vector<WPARAM> keys;
        // A key pressed while Alt is held comes as WM_SYSKEYDOWN, so both messages count.
        for (const Received& r : TheRecorder().log)
            if ((r.message == WM_KEYDOWN || r.message == WM_SYSKEYDOWN) && r.wParam != VK_CONTROL &&
                r.wParam != VK_MENU && r.wParam != VK_SHIFT)
                keys.push_back(r.wParam);
        return keys;
    }

    HWND bottom_ = 0;
    HWND middle_ = 0;
    HWND top_ = 0;
};

struct SwitchCase {
    const char* name;
    std::vector<WORD> modifiers;
    WORD vk;
    // 0: no system command is expected
    WPARAM command;
    std::vector<WPARAM> keys;  // the key messages that reach the window
    int active;                // 0: top, 1: middle, 2: bottom
};

TEST_F(TaskSwitchTest, EachKeyArrivesAsItsSystemCommandAndTheDefaultSwitchesWindows)
{
    // Ctrl+Esc is taken before a window sees the Escape, hence its empty key list. With Alt the
    // key still arrives and the system command comes as well; Alt decides even when Ctrl is held
    // too.
    const SwitchCase cases[] = {
        {"Ctrl+Esc", {VK_CONTROL}, VK_ESCAPE, SC_TASKLIST, {}, 0},
        {"Alt+Esc", {VK_MENU}, VK_ESCAPE, SC_NEXTWINDOW, {VK_ESCAPE}, 1},
        {"Alt+Tab", {VK_MENU}, VK_TAB, SC_NEXTWINDOW, {VK_TAB}, 1},
        {"Alt+Shift+Esc", {VK_MENU, VK_SHIFT}, VK_ESCAPE, SC_PREVWINDOW, {VK_ESCAPE}, 2},
        {"Alt+Shift+Tab", {VK_MENU, VK_SHIFT}, VK_TAB, SC_PREVWINDOW, {VK_TAB}, 2},
        {"Esc alone", {}, VK_ESCAPE, 0, {VK_ESCAPE}, 0},
        {"Ctrl+Alt+Esc", {VK_CONTROL, VK_MENU}, VK_ESCAPE, SC_NEXTWINDOW, {VK_ESCAPE}, 1},
    };
    ForEachRow(cases, [&](const SwitchCase& c) {
        SCOPED_TRACE(c.name);
        Chord(c.modifiers, c.vk);
        Pump();
        const std::vector<WPARAM> expected = c.command != 0 ? std::vector<WPARAM>{c.command} : std::vector<WPARAM>{};
        EXPECT_EQ(CommandsOf(top_), expected);
        EXPECT_EQ(KeysDown(), c.keys);
        const HWND windows[] = {top_, middle_, bottom_};
        EXPECT_EQ(GetActiveWindow(), windows[c.active]);
    });
}

TEST_F(TaskSwitchTest, NextSendsTheActiveWindowToTheBottomAndPreviousBringsTheBottomOneUp)
{
    // From top, middle, bottom, the first Alt+Esc gives middle, bottom, top and the second bottom,
    // top, middle. With Shift the last in line comes up, which is middle.
    Chord({VK_MENU}, VK_ESCAPE);
    Pump();
    EXPECT_EQ(GetActiveWindow(), middle_);
    Chord({VK_MENU}, VK_ESCAPE);
    Pump();
    EXPECT_EQ(GetActiveWindow(), bottom_) << "the one that went to the bottom comes last";
    Chord({VK_MENU, VK_SHIFT}, VK_ESCAPE);
    Pump();
    EXPECT_EQ(GetActiveWindow(), middle_);
}

TEST_F(TaskSwitchTest, DisabledAndHiddenWindowsAreNotSwitchedTo)
{
    // Leaves the top window as the only one that could be switched to, so four chords in both
    // directions must end where they began.
    EnableWindow(middle_, FALSE);
    ShowWindow(bottom_, SW_HIDE);
    SetActiveWindow(top_);
    Pump();
    for (const WORD vk : {VK_ESCAPE, VK_TAB}) {
        Chord({VK_MENU}, vk);
        Chord({VK_MENU, VK_SHIFT}, vk);
    }
    Pump();
    EXPECT_EQ(GetActiveWindow(), top_);
}

}  // namespace
