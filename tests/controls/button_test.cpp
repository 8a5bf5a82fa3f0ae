/*
 * Makes button windows on a parent window, works them with injected mouse and keyboard input, and
 * checks what the parent is told, what state the buttons report and which pixels they draw. Log()
 * holds what the parent received, and also the brushes and colours it answers with when a control
 * asks for them. Tests that go through rows reset it before each click, so notices of one row do
 * not count in the next. Make, Click and Pixel share one coordinate system: a button made at 10,
 * 10 with a size of 80 by 20 is hit by a click at 40, 20.
 */
#include "controls_fixture.h"

namespace controls_test {
namespace {

using ButtonTest = ControlsTest;

// The bit of BM_GETSTATE that is set while the button is shown pressed.
constexpr WORD kPushed = 0x0004;

struct ClickCase {
    const char* name;
    DWORD style;
    WORD check_after;            // BM_GETCHECK after the click
    std::vector<WORD> clicked;  // the check state each BN_CLICKED saw
};

TEST_F(ButtonTest, AClickNotifiesAndAnAutomaticCheckBoxTogglesFirst)
{
    // The automatic check box changes before it notifies, so the parent already sees 1. The plain
    // one leaves the change to its parent and stays at 0, and a group box sends nothing.
    const ClickCase cases[] = {
        {"push button", BS_PUSHBUTTON, 0, {0}},
        {"default push button", BS_DEFPUSHBUTTON, 0, {0}},
        {"check box", BS_CHECKBOX, 0, {0}},
        {"automatic check box", BS_AUTOCHECKBOX, 1, {1}},
        {"group box", BS_GROUPBOX, 0, {}},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        Log() = ParentLog{};
        const HWND button = Make("BUTTON", "&Knopf", c.style, 10, 10, 80, 20, 140);
        Click(40, 20);
        EXPECT_EQ(SendMessage(button, BM_GETCHECK, 0, 0), c.check_after);
        EXPECT_EQ(Log().checks_seen, c.clicked);
        for (const Notice& n : Log().notices) {
            EXPECT_EQ(n, (Notice{WM_COMMAND, BN_CLICKED, 140, button}));
        }
        // The next row puts its button in the same place, where this one would still be in the way
        // of the click.
        DestroyWindow(button);
    }
}

TEST_F(ButtonTest, APressDraggedOutSendsNothingAndDraggedBackClicks)
{
    const HWND box = Make("BUTTON", "Box", BS_AUTOCHECKBOX, 10, 10, 80, 20);

    Press(20, 20);
    EXPECT_TRUE(SendMessage(box, BM_GETSTATE, 0, 0) & kPushed);
    // Far outside the box, which ends at 90, 30. It holds the mouse capture during a press, so it
    // still hears of the move and can show itself released.
    MoveTo(200, 150);
    EXPECT_FALSE(SendMessage(box, BM_GETSTATE, 0, 0) & kPushed);
    Release();
    EXPECT_TRUE(Log().notices.empty());
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), 0);
    // A cancelled press must give the capture back too, or later mouse input would still go to the
    // box.
    EXPECT_EQ(GetCapture(), 0);

    Press(20, 20);
    MoveTo(200, 150);
    MoveTo(30, 15);
    EXPECT_TRUE(SendMessage(box, BM_GETSTATE, 0, 0) & kPushed);
    Release();
    EXPECT_EQ(Codes(WM_COMMAND), std::vector<WORD>{BN_CLICKED});
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), 1);
}

TEST_F(ButtonTest, SpaceOnTheFocusedButtonPressesItAndReleasingClicks)
{
    const HWND box = Make("BUTTON", "Box", BS_AUTOCHECKBOX | WS_TABSTOP, 10, 10, 80, 20);
    SetFocus(box);
    // 0x0008 is the bit of BM_GETSTATE for the focus.
    EXPECT_TRUE(SendMessage(box, BM_GETSTATE, 0, 0) & 0x0008);

    // Down and up are injected one by one so that the pressed state between them can be seen. Key
    // further down does both, and toggles the box back to 0.
    win16::host::InjectKey(VK_SPACE, true, ' ');
    Pump();
    EXPECT_TRUE(SendMessage(box, BM_GETSTATE, 0, 0) & kPushed);
    EXPECT_TRUE(Log().notices.empty());
    win16::host::InjectKey(VK_SPACE, false, ' ');
    Pump();
    EXPECT_EQ(Log().checks_seen, std::vector<WORD>{1});
    Key(VK_SPACE, ' ');
    EXPECT_EQ(Log().checks_seen, (std::vector<WORD>{1, 0}));
}

TEST_F(ButtonTest, SetCheckAndTheDialogButtonCalls)
{
    const HWND box = Make("BUTTON", "Box", BS_AUTOCHECKBOX, 10, 10, 80, 20, 118);
    const HWND push = Make("BUTTON", "OK", BS_PUSHBUTTON, 10, 40, 80, 20, 1);
    CheckDlgButton(parent_, 118, 1);
    EXPECT_EQ(IsDlgButtonChecked(parent_, 118), 1u);
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), 1);
    CheckDlgButton(parent_, 118, 0);
    EXPECT_EQ(IsDlgButtonChecked(parent_, 118), 0u);
    // A push button has no check state; no notification comes from setting one.
    SendMessage(push, BM_SETCHECK, 1, 0);
    EXPECT_EQ(IsDlgButtonChecked(parent_, 1), 0u);
    EXPECT_EQ(IsDlgButtonChecked(parent_, 999), 0u);
    EXPECT_TRUE(Log().notices.empty());
}

TEST_F(ButtonTest, SetStyleSwitchesTheDefaultFrameAndTheDialogCode)
{
    const HWND push = Make("BUTTON", "OK", BS_PUSHBUTTON, 10, 10, 60, 24, 1);
    // Half the height of the button, 10 + 24 / 2, away from the corners of the frame.
    const int y = 22;
    // Just inside the outline: the highlight of an ordinary button, the second black ring of the default one.
    EXPECT_EQ(Pixel(11, y), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(SendMessage(push, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);

    // TRUE asks for a redraw, and Pump lets it happen before the pixels are read.
    SendMessage(push, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    Pump();
    EXPECT_EQ(Pixel(11, y), RGB(0, 0, 0));
    // The second ring moves the highlight inwards by one pixel, from 11 to 12.
    EXPECT_EQ(Pixel(12, y), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(SendMessage(push, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    // The low four bits of the style hold the kind of button, so the new kind must be stored there
    // and not just drawn.
    EXPECT_EQ(GetWindowLong(push, GWL_STYLE) & 0x0F, BS_DEFPUSHBUTTON);

    SendMessage(push, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    Pump();
    EXPECT_EQ(Pixel(11, y), GetSysColor(COLOR_BTNHIGHLIGHT));
}

TEST_F(ButtonTest, ADisabledButtonDrawsGreyTextAndTakesNoClick)
{
    const HWND push = Make("BUTTON", "Abbrechen", BS_PUSHBUTTON, 10, 10, 80, 24, 2);
    // Counts pixels of a colour from two pixels inside the edge of the button, which leaves out
    // the outermost part of its frame.
    auto count = [](COLORREF colour) {
        int n = 0;
        for (int y = 12; y < 32; ++y)
            for (int x = 12; x < 88; ++x)
                n += Pixel(x, y) == colour;
        return n;
    };
    const int black_enabled = count(GetSysColor(COLOR_BTNTEXT));
    // Shows that the count finds the text at all; without this the 0 after disabling would prove
    // nothing.
    EXPECT_GT(black_enabled, 20);

    EnableWindow(push, FALSE);
    Pump();
    EXPECT_EQ(count(GetSysColor(COLOR_BTNTEXT)), 0);
    EXPECT_GT(count(GetSysColor(COLOR_GRAYTEXT)), 20);
    Click(40, 20);
    EXPECT_TRUE(Log().notices.empty());
}

TEST_F(ButtonTest, AGroupBoxLetsClicksThroughToTheControlsInIt)
{
    // Made first, the group box lies above the check box it gathers, as in a dialog template.
    const HWND group = Make("BUTTON", "Kennworteinstellungen", BS_GROUPBOX, 5, 5, 200, 60, 50);
    const HWND box = Make("BUTTON", "Kenn&wortschutz", BS_AUTOCHECKBOX, 10, 25, 120, 16, 118);
    EXPECT_EQ(SendMessage(group, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
    // The point lies in the check box, which covers 25 to 41 downwards, and in the group box
    // around it.
    Click(20, 33);
    EXPECT_EQ(Log().notices, std::vector<Notice>{(Notice{WM_COMMAND, BN_CLICKED, 118, box})});
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), 1);
}

struct RadioCase {
    const char* clicked;
    size_t index;                // of the button clicked
    std::vector<WORD> checks;    // BM_GETCHECK of every button afterwards
};

// Two groups: an automatic radio button unchecks the other automatic ones of its own group only,
// and leaves a plain radio button and a check box among them as they are.
TEST_F(ButtonTest, AnAutomaticRadioButtonUnchecksTheOthersOfItsGroup)
{
    // WS_GROUP starts a group, so buttons 0 to 3 form the first and 4 and 5 the second. All are
    // checked before the click, so a 0 in a row marks what the click unchecked: clicking button 1
    // clears only button 0, since 2 is a plain radio button and 3 a check box.
    const DWORD styles[] = {
        BS_AUTORADIOBUTTON | WS_GROUP, BS_AUTORADIOBUTTON, BS_RADIOBUTTON, BS_AUTOCHECKBOX,
        BS_AUTORADIOBUTTON | WS_GROUP, BS_AUTORADIOBUTTON,
    };
    const RadioCase cases[] = {
        {"the second of the first group", 1, {0, 1, 1, 1, 1, 1}},
        {"the first, which starts the group", 0, {1, 0, 1, 1, 1, 1}},
        {"the last, whose group runs to the last sibling", 5, {1, 1, 1, 1, 0, 1}},
    };
    for (const RadioCase& c : cases) {
        SCOPED_TRACE(c.clicked);
        std::vector<HWND> buttons;
        for (size_t i = 0; i < std::size(styles); ++i)
            buttons.push_back(Make("BUTTON", "Wahl", styles[i], 10, static_cast<int>(10 + 20 * i), 80, 18,
                                   static_cast<WORD>(200 + i)));
        for (HWND button : buttons)
            SendMessage(button, BM_SETCHECK, 1, 0);
        Log() = ParentLog{};
        // The buttons are 18 high and 20 apart, so this is the middle of the one clicked: index 5
        // gives 119, in the button from 110 to 128.
        Click(40, static_cast<int>(19 + 20 * c.index));
        std::vector<WORD> checks;
        for (HWND button : buttons)
            checks.push_back(static_cast<WORD>(SendMessage(button, BM_GETCHECK, 0, 0)));
        EXPECT_EQ(checks, c.checks);
        // Only the button clicked notifies, once and already checked; the ones it unchecks stay
        // silent.
        EXPECT_EQ(Log().checks_seen, std::vector<WORD>{1});
        for (HWND button : buttons)
            DestroyWindow(button);
    }
}

struct PassCase {
    const char* what;
    int x;
    int y;
    bool reaches_parent;  // else the push button under the label is clicked
};

TEST_F(ButtonTest, AGroupBoxAndALabelAreNotClickedThemselves)
{
    Make("BUTTON", "Kennworteinstellungen", BS_GROUPBOX, 5, 5, 200, 60, 50);
    const HWND label = Make("STATIC", "&Kennwort:", SS_LEFT, 20, 30, 100, 20, 51);
    const HWND push = Make("BUTTON", "Einstellen", BS_PUSHBUTTON, 60, 25, 80, 30, 119);
    // The point 80, 40 lies in both the label and the push button, and 180, 45 lies inside the
    // group box but right of both.
    const PassCase cases[] = {
        {"the group box's left edge", 5, 40, true},
        {"the group box's text", 30, 8, true},
        {"inside the group box, on nothing", 180, 45, true},
        {"the label, lying over the push button", 80, 40, false},
    };
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.what);
        Log() = ParentLog{};
        Click(c.x, c.y);
        if (c.reaches_parent) {
            EXPECT_TRUE(Log().notices.empty());
            EXPECT_EQ(Log().presses, (std::vector<std::pair<int, int>>{{c.x, c.y}}));
        } else {
            EXPECT_EQ(Log().notices, std::vector<Notice>{(Notice{WM_COMMAND, BN_CLICKED, 119, push})});
            EXPECT_TRUE(Log().presses.empty());
        }
    }
    // This answer to the hit test is what passes the click on to the window beneath.
    EXPECT_EQ(SendMessage(label, WM_NCHITTEST, 0, MAKELONG(80, 40)), HTTRANSPARENT);
}

TEST_F(ButtonTest, CheckBoxAndGroupBoxTakeTheParentsColours)
{
    const HBRUSH green = CreateSolidBrush(RGB(0, 128, 0));
    Log().brushes[CTLCOLOR_BTN] = green;
    Log().bk_colours[CTLCOLOR_BTN] = RGB(0, 128, 0);
    Make("BUTTON", "Box", BS_AUTOCHECKBOX, 10, 10, 100, 20);
    Make("BUTTON", "Gruppe", BS_GROUPBOX, 10, 50, 150, 60);
    // Right of the check box's text, and above a group box's frame line to the right of its text.
    EXPECT_EQ(Pixel(105, 12), RGB(0, 128, 0));
    EXPECT_EQ(Pixel(150, 51), RGB(0, 128, 0));
    // The group box leaves its inside to the controls in it: the parent's white shows.
    EXPECT_EQ(Pixel(80, 90), RGB(255, 255, 255));
    // The controls go with their parent, so no window is left that could still paint with the
    // brush when it is deleted.
    DestroyWindow(parent_);
    DeleteObject(green);
}

}  // namespace
}  // namespace controls_test
