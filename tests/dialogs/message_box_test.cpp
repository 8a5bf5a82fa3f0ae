/*
 * Opens boxes with MessageBox and checks their results, contents, size and place. MessageBox does
 * not return until its box closes, so a test first hands a lambda to Then, which runs while the
 * box is up. The lambda presses keys and, where the look matters, copies what it sees into locals
 * of the test. The checks on those locals follow once Show has returned.
 */
#include "dialog_fixture.h"
#include "win16/host/run_end.h"
#include "win16/user/user_testing.h"

namespace dialogs_test {
namespace {

using win16::user::testing::InnermostDialog;

class MessageBoxTest : public DialogTest {
protected:
    // The box's result, or -2 when the run ended with it still open.
    INT Show(HWND owner, LPCSTR text, LPCSTR caption, UINT style)
    {
        const INT result = MessageBox(owner, text, caption, style);
        // MessageBox comes back in both cases, so EndOfRun is asked after it, and its answer
        // outranks the result.
        return win16::host::EndOfRun() ? -2 : result;
    }
};

TEST_F(MessageBoxTest, KeysAndButtonsGiveTheResultsTheStyleAllows)
{
    struct Case {
        UINT style;
        std::function<void()> input;
        INT result;
    };
    // Escape gives IDCANCEL where there is a Cancel button and IDOK where OK is the sole button.
    // The rows that expect -2 leave the box open until the run ends.
    const Case cases[] = {
        {MB_OK, [] { Press(VK_RETURN, '\r'); }, IDOK},
        {MB_OK | MB_ICONHAND, [] { Press(VK_ESCAPE, 0x1B); }, IDOK},
        {MB_OKCANCEL, [] { Press(VK_ESCAPE, 0x1B); }, IDCANCEL},
        {MB_OKCANCEL, [] { ClickControl(IDCANCEL); }, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, [] { Press(VK_RETURN, '\r'); }, IDYES},
        {MB_YESNO, [] { PressWith(VK_MENU, 'N', 'n'); }, IDNO},
        {MB_YESNO, [] { Press(VK_ESCAPE, 0x1B); }, -2},  // neither button means cancel
        {MB_YESNO, [] { PressWith(VK_MENU, VK_F4); }, -2},
    };
    ForEachRow(cases, [&](const Case& c) {
        Then(c.input);
        EXPECT_EQ(Show(0, "Weiter?", "Frage", c.style), c.result);
    });
}

TEST_F(MessageBoxTest, TheBoxShowsItsTextIconCaptionAndButtons)
{
    std::string caption;
    std::vector<std::string> classes;
    std::vector<std::string> texts;
    RECT box{};
    // The windows are gone once Show returns, so everything is copied here, and the key that
    // closes the box comes last.
    Then([&] {
        const HWND dialog = InnermostDialog();
        caption = win16::user::testing::WindowTextOf(dialog);
        GetWindowRect(dialog, &box);
        for (const auto& control : win16::user::testing::ControlsOf(dialog)) {
            classes.push_back(control.class_name);
            texts.push_back(control.text);
        }
        Press(VK_RETURN, '\r');
    });
    EXPECT_EQ(Show(0, "Erste Zeile.\n\nZweite Zeile.", nullptr, MB_OKCANCEL | MB_ICONEXCLAMATION), IDOK);
    EXPECT_EQ(caption, "Fehler") << "the platform's caption when none is given";
    // The icon is a STATIC with empty text and comes before the message.
    EXPECT_EQ(classes, (std::vector<std::string>{"STATIC", "STATIC", "BUTTON", "BUTTON"}));
    EXPECT_EQ(texts, (std::vector<std::string>{"", "Erste Zeile.\n\nZweite Zeile.", "OK", "Abbrechen"}));
    const int screen_w = GetSystemMetrics(SM_CXSCREEN);
    const int screen_h = GetSystemMetrics(SM_CYSCREEN);
    // Each halving can drop half a pixel, so the centres may differ by one.
    EXPECT_LE(std::abs((box.left + box.right) / 2 - screen_w / 2), 1) << "centred across the screen";
    EXPECT_LE(std::abs((box.top + box.bottom) / 2 - screen_h / 2), 1) << "centred down the screen";
}

TEST_F(MessageBoxTest, ALongTextWrapsWithinFiveEighthsOfTheScreen)
{
    RECT box{};
    RECT text{};
    Then([&] {
        const HWND dialog = InnermostDialog();
        GetWindowRect(dialog, &box);
        // MB_OK without an icon makes the text control 0; with an icon, that place would be the
        // icon's.
        GetWindowRect(win16::user::testing::ControlsOf(dialog)[0].hwnd, &text);
        Press(VK_RETURN, '\r');
    });
    std::string words;
    // 40 times 5 characters give 200 without a line break, so the breaks come from the box.
    for (int i = 0; i < 40; ++i)
        words += "Wort ";
    EXPECT_EQ(Show(0, words.c_str(), "Lang", MB_OK), IDOK);
    // On a screen 640 wide the limit is 400 + 40 = 440 pixels for the whole window.
    EXPECT_LE(box.right - box.left, GetSystemMetrics(SM_CXSCREEN) * 5 / 8 + 40);
    EXPECT_GT(text.bottom - text.top, 30) << "the text runs over several lines";
}

TEST_F(MessageBoxTest, AnOwnedBoxIsCentredOnItsOwnerAndDisablesIt)
{
    // The owner's centre lies at x = (20 + 220) / 2 = 120, well left of the middle of a 640 pixel
    // screen, so a box centred on the screen would not pass.
    const HWND owner = CreateWindowEx(0, "#32770", "Besitzer", WS_POPUP | WS_VISIBLE | WS_CAPTION, 20, 30, 200, 120,
                                      0, 0, instance_, nullptr);
    ASSERT_NE(owner, 0);
    RECT box{};
    // Starts as true, so the check below fails if the lambda does not run.
    bool owner_enabled = true;
    Then([&] {
        GetWindowRect(InnermostDialog(), &box);
        owner_enabled = IsWindowEnabled(owner) != 0;
        Press(VK_RETURN, '\r');
    });
    EXPECT_EQ(Show(owner, "Hallo", "Titel", MB_OK), IDOK);
    RECT r;
    GetWindowRect(owner, &r);
    EXPECT_LE(std::abs((box.left + box.right) / 2 - (r.left + r.right) / 2), 1);
    EXPECT_FALSE(owner_enabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
    DestroyWindow(owner);
    // With the owner destroyed as well, a count of zero shows that the box left no window behind.
    EXPECT_EQ(win16::user::testing::LiveWindowCount(), 0u);
}

}  // namespace
}  // namespace dialogs_test
