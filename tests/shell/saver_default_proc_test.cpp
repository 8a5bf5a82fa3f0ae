/*
 * Feeds messages to SaverDefaultProc and watches the closes it queues, the cursor and the flags in
 * g_saver. The first movement sets fInputArmed and records ptMouseRef; later ones, and
 * deactivation, are measured against that point. Keys and buttons need no reference. An attempt
 * that succeeds sets fClosing and queues one close, after which further input is swallowed. With
 * password protection a prompt comes in between, and if it cannot be made the saver stays.
 */
#include "saver_window_fixture.h"

namespace {

struct Move {
    INT x, y;
};

struct MovementCase {
    const char* name;
    std::vector<Move> moves;  // the first one arms the test
    bool ends;
};

TEST_F(SaverWindowTest, MovementEndsTheSaverOnlyBeyondThreePixelsFromTheReference)
{
    // The distance is the sum of both axes, measured from the reference and not from the last
    // position. Thus 2 and 1 make 3 and stay, while 2 and 2 make 4 and end. In the creeping row no
    // step is longer than 1, but the last point is 3 + 1 = 4 away from the first.
    const MovementCase cases[] = {
        {"first movement only arms", {{10, 10}}, false},
        {"2 across and 1 down stays", {{100, 100}, {102, 101}}, false},
        {"3 back stays", {{100, 100}, {97, 100}}, false},
        {"4 across ends", {{100, 100}, {104, 100}}, true},
        {"4 up ends", {{100, 100}, {100, 96}}, true},
        {"2 and 2 ends", {{100, 100}, {98, 102}}, true},
        {"creeping one pixel a message ends at the fourth",
         {{100, 100}, {101, 100}, {102, 100}, {103, 100}, {103, 101}},
         true},
        {"jitter around the reference stays", {{50, 50}, {51, 51}, {49, 49}, {52, 50}, {50, 47}}, false},
    };
    for (const MovementCase& c : cases) {
        // Disarmed, the first move of a case sets a new reference instead of being measured
        // against the case before. fClosing must go as well, or the input would be swallowed.
        g_saver.fInputArmed = FALSE;
        g_saver.fClosing = FALSE;
        for (const Move& m : c.moves)
            MoveTo(m.x, m.y);
        EXPECT_EQ(QueuedCloses(), c.ends ? 1 : 0) << c.name;
        EXPECT_EQ(g_saver.fClosing != 0, c.ends) << c.name;
    }
}

TEST_F(SaverWindowTest, KeysAndButtonsEndTheSaverWithoutAnyMovement)
{
    const UINT messages[] = {WM_KEYDOWN, WM_SYSKEYDOWN, WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    for (UINT msg : messages) {
        g_saver.fClosing = FALSE;
        ASSERT_FALSE(g_saver.fInputArmed);
        SaverDefaultProc(hwnd_, msg, 0, 0);
        EXPECT_EQ(QueuedCloses(), 1) << "message " << msg;
    }
}

TEST_F(SaverWindowTest, InputIsSwallowedOnceTheSaverIsClosing)
{
    SaverDefaultProc(hwnd_, WM_KEYDOWN, VK_SPACE, 0);
    ASSERT_TRUE(g_saver.fClosing);
    EXPECT_EQ(SaverDefaultProc(hwnd_, WM_KEYDOWN, VK_SPACE, 0), 0);
    MoveTo(320, 240);
    // This is 80 across and 160 down from the move before, far over the limit, yet it must not
    // queue a second close.
    MoveTo(400, 400);
    const POINT before = Cursor();
    EXPECT_EQ(SaverDefaultProc(hwnd_, WM_LBUTTONDOWN, 0, 0), 0);
    EXPECT_EQ(QueuedCloses(), 1);
    // the press still nudged the cursor
    EXPECT_EQ(Cursor().x, before.x + 1);
    EXPECT_EQ(Cursor().y, before.y - 1);
}

TEST_F(SaverWindowTest, DeactivationIsTheMovementTest)
{
    MoveTo(200, 200);
    // The cursor is still at the reference, so neither deactivation finds a movement.
    SaverDefaultProc(hwnd_, WM_ACTIVATE, WA_INACTIVE, 0);
    SaverDefaultProc(hwnd_, WM_ACTIVATEAPP, 0, 0);
    EXPECT_EQ(QueuedCloses(), 0);

    SaverDefaultProc(hwnd_, WM_ACTIVATE, WA_ACTIVE, 0);
    SetCursorPos(210, 200);
    // Clears what the cursor jump may have queued, so that only the activation messages below can
    // cause a close.
    DrainQueue();
    SaverDefaultProc(hwnd_, WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(QueuedCloses(), 0) << "activation is not a movement";
    // The cursor is now 10 pixels from the reference, and this time the deactivation ends the
    // saver.
    SaverDefaultProc(hwnd_, WM_ACTIVATEAPP, 0, 0);
    EXPECT_EQ(QueuedCloses(), 1);
}

struct NudgeCase {
    const char* name;
    Move start;
    Move end;
};

TEST_F(SaverWindowTest, AButtonNudgesTheCursorOneUpAndOneAside)
{
    const INT right = (INT)(GetSystemMetrics(SM_CXSCREEN) - 1);
    const INT bottom = (INT)(GetSystemMetrics(SM_CYSCREEN) - 1);
    // The usual step is one right and one up. At the right edge x cannot grow and only y changes;
    // in the corner x goes one left instead. The cursor ends up in a new place in every row.
    const NudgeCase cases[] = {
        {"in the open", {100, 100}, {101, 99}},
        {"bottom-right corner refuses both axes", {right, bottom}, {(INT)(right - 1), (INT)(bottom - 1)}},
        {"right edge refuses one axis", {right, 100}, {right, 99}},
        {"bottom edge refuses one axis", {100, bottom}, {101, (INT)(bottom - 1)}},
    };
    for (const NudgeCase& c : cases) {
        g_saver.fClosing = TRUE;  // only the nudge, no close path
        SetCursorPos(c.start.x, c.start.y);
        SaverDefaultProc(hwnd_, WM_RBUTTONDOWN, 0, 0);
        EXPECT_EQ(Cursor().x, c.end.x) << c.name;
        EXPECT_EQ(Cursor().y, c.end.y) << c.name;
    }
}

TEST_F(SaverWindowTest, ScreenSaveAndCloseCommandsAreIgnored)
{
    // Zero and a window that still exists show that the command was not passed on: default
    // handling of SC_CLOSE would close the window.
    EXPECT_EQ(SaverDefaultProc(hwnd_, WM_SYSCOMMAND, SC_SCREENSAVE, 0), 0);
    EXPECT_EQ(SaverDefaultProc(hwnd_, WM_SYSCOMMAND, SC_CLOSE, 0), 0);
    EXPECT_TRUE(IsWindow(hwnd_));
    EXPECT_EQ(QueuedCloses(), 0);
}

TEST_F(SaverWindowTest, DeactivationOfTheFrameIsRefusedUntilClosing)
{
    // Zero refuses the change to an inactive frame; a nonzero result lets it happen.
    EXPECT_EQ(SaverDefaultProc(hwnd_, WM_NCACTIVATE, FALSE, 0), 0);
    EXPECT_NE(SaverDefaultProc(hwnd_, WM_NCACTIVATE, TRUE, 0), 0);
    g_saver.fClosing = TRUE;
    EXPECT_NE(SaverDefaultProc(hwnd_, WM_NCACTIVATE, FALSE, 0), 0);
}

TEST_F(SaverWindowTest, TheCursorIsHidden)
{
    // A visible cursor is set first so that the check can fail. SetCursor returns the cursor it
    // replaces, so a 0 at the end means that the message took the arrow away.
    SetCursor(LoadCursor(0, IDC_ARROW));
    SaverDefaultProc(hwnd_, WM_SETCURSOR, hwnd_, MAKELONG(1, WM_MOUSEMOVE));
    EXPECT_EQ(SetCursor(0), 0);
}

TEST_F(SaverWindowTest, WmCloseDestroysTheWindowAndEndsTheLoop)
{
    SaverDefaultProc(hwnd_, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(hwnd_));
    MSG msg;
    // Skips other messages until WM_QUIT; if the queue runs dry first, the check below fails.
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE) && msg.message != WM_QUIT) {
    }
    EXPECT_EQ(msg.message, (UINT)WM_QUIT);
    EXPECT_EQ(msg.wParam, 0);
}

TEST_F(SaverWindowTest, WithProtectionAPromptThatCannotBeMadeKeepsTheSaver)
{
    ProtectWithPassword();

    // started by a movement: the next movement only records a new reference
    MoveTo(100, 100);
    // The prompt needs a procedure instance, and this makes the next one fail. The 10 pixels that
    // follow are enough to start an attempt.
    win16::kernel::testing::FailNextProcInstances(1);
    MoveTo(110, 100);
    EXPECT_EQ(QueuedCloses(), 0);
    EXPECT_FALSE(g_saver.fClosing);
    EXPECT_FALSE(g_saver.fInputArmed);
    EXPECT_EQ(GetFocus(), hwnd_);

    // started by a key: the movement test keeps its reference
    MoveTo(200, 200);
    win16::kernel::testing::FailNextProcInstances(1);
    SaverDefaultProc(hwnd_, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(QueuedCloses(), 0);
    EXPECT_TRUE(g_saver.fInputArmed);
    EXPECT_EQ(g_saver.ptMouseRef.x, 200);
    // The failed attempts must leave no instance behind.
    EXPECT_EQ(win16::kernel::testing::LiveProcInstances(), 0u);
}

TEST_F(SaverWindowTest, ProtectionIsReadAtEveryAttempt)
{
    ProtectWithPassword();
    // Loads the protected setting into memory before the file changes, so the two disagree when
    // the key arrives. A close without a prompt shows that the file was read again.
    ReadSaverSettings();
    WriteIni("[ScreenSaver.Tobrinel]\r\nPWProtected=0\r\n");
    SaverDefaultProc(hwnd_, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(QueuedCloses(), 1) << "the value read at creation is not used";
}

}  // namespace
