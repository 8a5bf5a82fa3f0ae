// The end of a protected saver run with the real prompt: the entry runs "/s", a key opens the
// prompt, and what is typed there decides whether the saver ends.
#include <algorithm>
#include <functional>
#include <vector>

#include "prompt_fixture.h"
#include "win16/gdi/screen.h"

namespace {

// Runs the saver with protection on. A test queues its steps with Then before it calls RunEntry;
// the steps act while the saver runs, and their findings are kept in locals and checked once the
// run is over.
class ClosePathTest : public PromptTest {
protected:
    void SetUp() override
    {
        PromptTest::SetUp();
        Protect();
        ASSERT_TRUE(WritePrivateProfileString(g_saver.szSaverSection, "Clear", "1", g_saver.szIniFile));
    }

    // The screen's pixels outside a rectangle.
    static std::vector<COLORREF> PixelsOutside(const RECT& rc)
    {
        // Pixels are taken row by row, so two snapshots around the same rectangle can be compared
        // element by element.
        const win16::Surface& screen = win16::gdi::Screen();
        std::vector<COLORREF> pixels;
        for (int y = 0; y < screen.height; ++y)
            for (int x = 0; x < screen.width; ++x)
                if (x < rc.left || x >= rc.right || y < rc.top || y >= rc.bottom)
                    pixels.push_back(screen.At(x, y));
        return pixels;
    }
};

// One way to answer the prompt. An exit of 0 means the saver ended by itself, and kRunEnded that
// it was still running when the test stopped it.
struct EntryCase {
    const char* name;
    const char* stored;  // nullptr: no password stored
    const char* typed;
    WORD wKey;           // the key that answers the prompt
    int exit;
    bool notice;
};

// The password counts in any letter case, and an empty entry is right just when nothing is stored.
// Escape leaves the saver running without a notice, even with the right password typed.
TEST_F(ClosePathTest, WhatIsTypedDecidesWhetherTheSaverEnds)
{
    const EntryCase cases[] = {
        {"the password in another letter case", "Geheim7", "gEHEIM7", VK_RETURN, 0, false},
        {"a wrong password", "Geheim7", "Geheim8", VK_RETURN, kRunEnded, true},
        {"escape", "Geheim7", "Geheim7", VK_ESCAPE, kRunEnded, false},
        {"an empty entry, nothing stored", nullptr, "", VK_RETURN, 0, false},
        {"an empty entry, a password stored", "Geheim7", "", VK_RETURN, kRunEnded, true},
        {"an entry, nothing stored", nullptr, "Geheim7", VK_RETURN, kRunEnded, true},
    };
    ForEachRow(cases, [&](const EntryCase& c) {
        SCOPED_TRACE(c.name);
        if (c.stored != nullptr)
            StorePassword(c.stored);
        // These start as false, so a step that was not reached fails the checks that expect true.
        bool running_before = false, prompt_up = false, notice_up = false, running_after = false;
        Then([&] {
            running_before = SaverRunsAlone();
            Press(VK_SPACE, ' ');
        }, 500);
        // The prompt must have the focus before anything is typed, or the letters would go
        // elsewhere.
        Then([&] {
            prompt_up = OpenDialogCount() == 1 && win16::user::testing::WindowTextOf(Dialog()) == "Tobrinel" &&
                        Control(IDC_PASSWORD).focused;
            Type(c.typed);
            Press(c.wKey, c.wKey == VK_RETURN ? '\r' : 0x1B);
        });
        // A notice needs its own step to be dismissed; without it the run would stay behind the
        // notice.
        if (c.notice) {
            Then([&] {
                notice_up = NoticeIsUp();
                Enter();
            });
        }
        // When the entry was right the saver is already gone, and the false expected below also
        // fits a step that was not reached.
        Then([&] { running_after = SaverRunsAlone(); }, 500);
        // Stops the run in the rows where the saver goes on, which would otherwise have no end.
        ThenEndTheRun();
        EXPECT_EQ(RunEntry("/s"), c.exit);
        EXPECT_TRUE(running_before);
        EXPECT_TRUE(prompt_up);
        EXPECT_EQ(notice_up, c.notice);
        EXPECT_EQ(running_after, c.exit != 0) << "the saver goes on after a wrong entry or escape";
        EXPECT_FALSE(IsWindow(g_saver.hSaverWindow)) << "the saver's window is gone, however the run ended";
        EXPECT_EQ(OpenDialogCount(), 0u);
    });
}

struct CancelCase {
    const char* name;
    std::function<void()> open;
    std::function<void()> cancel;
    // Tells whether one move is enough to bring the prompt back after the cancel, or whether that
    // move just sets a new reference and a second one is needed.
    bool first_move_opens;  // a key left the reference where it was; a move starts it afresh
};

// The pointer starts at the screen's centre, where the prompt then lies.
TEST_F(ClosePathTest, ACancelledPromptStaysAwayUntilTheUserMovesOrTypesAgain)
{
    const auto key = [] { Press(VK_SPACE, ' '); };
    const auto move_over_the_prompt = [] { win16::host::InjectMouseMove(330, 245); };
    const auto click_cancel = [] { ClickControl(IDCANCEL); };
    // Opening and closing are functions, so the same steps serve the key, the click and the
    // pointer.
    const CancelCase cases[] = {
        {"a key opened it, a click on Abbrechen closed it", key, click_cancel, true},
        {"a move opened it, a click on Abbrechen closed it", move_over_the_prompt, click_cancel, false},
        {"a move opened it, Escape closed it under the resting pointer", move_over_the_prompt, Escape, false},
    };
    ForEachRow(cases, [&](const CancelCase& c) {
        SCOPED_TRACE(c.name);
        StorePassword("Geheim7");
        bool prompt_up = false, alone_after_cancel = false, alone_after_first_move = false, reopened = false;
        // Moves four pixels to the right of wherever the pointer is now, because a click on the
        // button has carried it to another place than Escape leaves it.
        const auto move_on = [] {
            POINT pt;
            GetCursorPos(&pt);
            win16::host::InjectMouseMove(pt.x + 4, pt.y);
        };
        Then(c.open, 500);
        Then([&] {
            prompt_up = OpenDialogCount() == 1;
            c.cancel();
        });
        // The check comes before the move: the saver has to be alone while the user has done
        // nothing yet.
        Then([&] {
            alone_after_cancel = SaverRunsAlone();
            move_on();
        }, 500);
        // Moves a second time just where the first move did not open the prompt. In the first row
        // it is already up, so the step leaves it alone.
        Then([&] {
            alone_after_first_move = SaverRunsAlone();
            if (alone_after_first_move)
                move_on();
        });
        Then([&] {
            reopened = OpenDialogCount() == 1;
            Escape();
        });
        ThenEndTheRun();
        EXPECT_EQ(RunEntry("/s"), kRunEnded);
        EXPECT_TRUE(prompt_up);
        EXPECT_TRUE(alone_after_cancel) << "the prompt came back before the user did anything";
        EXPECT_EQ(alone_after_first_move, !c.first_move_opens);
        EXPECT_TRUE(reopened) << "a real move did not bring the prompt back";
    });
}

// A held key sends presses without a release. Those queued before the prompt appears and those
// that arrive while it is up must both stay out of the entry.
TEST_F(ClosePathTest, TheKeyThatOpensThePromptTypesNothingIntoItWhileHeld)
{
    StorePassword("Geheim7");
    const auto repeat_a = [](int times) {
        for (int i = 0; i < times; ++i)
            win16::host::InjectKey('A', true, 'a');
    };
    // Starts with a text that differs from the expected empty string, so a prompt that did not
    // open cannot pass for an empty entry.
    std::string entry_while_held = "(no prompt)";
    Then([&] {
        win16::host::InjectKey('A', true, 'a');
        repeat_a(2);  // queued behind the press that opens the prompt
    }, 500);
    Then([&] { repeat_a(20); });
    Then([&] {
        entry_while_held = Control(IDC_PASSWORD).text;
        // The release has to come before the typing, since it marks the end of the hold; from then
        // on keys count as the user's own.
        win16::host::InjectKey('A', false, 0);
        Type("geheim7");
        Enter();
    });
    ThenEndTheRun(500);
    EXPECT_EQ(RunEntry("/s"), 0) << "the password typed after the key came up did not end the saver";
    EXPECT_EQ(entry_while_held, "");
}

TEST_F(ClosePathTest, BehindThePromptTheSaverAnimatesAndSwallowsItsInput)
{
    StorePassword("Geheim7");
    RECT prompt_rect{};
    std::vector<COLORREF> first, later;
    // The start values are the opposite of what is expected, so a message that was not sent cannot
    // pass as answered with 0.
    LRESULT key_result = -1, button_result = -1;
    size_t most_dialogs = 0;
    bool closing_while_up = false, running_after_escape = false, second_prompt = false, help_from_prompt = true;
    // Keeps the highest count over several steps, since a second prompt might be up in one of them
    // and gone by the next.
    const auto count_dialogs = [&] { most_dialogs = std::max(most_dialogs, OpenDialogCount()); };

    Then([] { Press(VK_SPACE, ' '); }, 500);
    Then([&] {
        count_dialogs();
        GetWindowRect(Dialog(), &prompt_rect);
        first = PixelsOutside(prompt_rect);
    });
    // Uses the rectangle of the first snapshot again, so both hold the same places on the screen.
    Then([&] {
        count_dialogs();
        later = PixelsOutside(prompt_rect);
        // Read while the prompt is up; the flag is expected to be set for that time.
        closing_while_up = g_saver.fClosing != 0;
        // Straight to the saver window, and through the input queue over it.
        key_result = SendMessage(g_saver.hSaverWindow, WM_KEYDOWN, VK_SPACE, 0L);
        button_result = SendMessage(g_saver.hSaverWindow, WM_LBUTTONDOWN, 0, MAKELONG(5, 5));
        PostMessage(g_saver.hSaverWindow, WM_KEYDOWN, VK_SPACE, 0L);
        Click(POINT{5, 5});
        win16::host::InjectMouseMove(300, 20);
    }, 2000);
    // F1 has its own step, so a help viewer would have time to open before the next one looks for
    // it.
    Then([] { Press(VK_F1); }, 300);
    Then([&] {
        count_dialogs();
        help_from_prompt = win16::user::testing::HelpViewer() != 0;
        Escape();
    });
    Then([&] {
        running_after_escape = SaverRunsAlone();
        Press(VK_SPACE, ' ');
    }, 500);
    // Escape must leave the saver able to open a new prompt that accepts the password.
    Then([&] {
        second_prompt = OpenDialogCount() == 1 && Dialog() != 0;
        Type("geheim7");
        Enter();
    });
    ThenEndTheRun(500);

    EXPECT_EQ(RunEntry("/s"), 0) << "the fresh prompt after escape took the password";
    // Lists of different length would also compare as unequal, so the sizes are checked first and
    // the difference below can come from the pixels alone.
    ASSERT_EQ(first.size(), later.size());
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, later) << "no frame appeared outside the prompt while it was up";
    EXPECT_TRUE(closing_while_up);
    EXPECT_EQ(key_result, 0);
    EXPECT_EQ(button_result, 0);
    EXPECT_EQ(most_dialogs, 1u) << "a second prompt opened";
    EXPECT_FALSE(help_from_prompt) << "F1 does nothing in the prompt";
    EXPECT_TRUE(running_after_escape);
    EXPECT_TRUE(second_prompt);
}

}  // namespace
