#include "animation/animation.h"
#include "animation/draw_keyed_sprite.h"
#include "animation/random.h"
#include "settings/settings.h"
#include "shell/entry.h"
#include "shell/saver_default_proc.h"
#include "shell/saver_state.h"

#define NO_FRAME (-1)

static LPCSTR const aszFrameNames[FRAME_COUNT] = {"TOBRA", "TOBRB", "TOBRC", "TOBRD", "TOBRE", "TOBRF"};

/* The frame drawn for each value of the counter after it has been advanced; E is never shown. */
static const INT aiFrameOfStep[CYCLE_LENGTH + 1] = {
    NO_FRAME, FRAME_D, FRAME_C, FRAME_B, FRAME_A, FRAME_F, FRAME_A, FRAME_F, FRAME_A, NO_FRAME,
};

static INT RandomBelow(INT nLimit)
{
    INT nValue;

    nValue = NextRandom();
    return nLimit > 0 ? (INT)(nValue % nLimit) : 0;
}

void StepAnimation(HWND hwnd)
{
    INT iFrame;
    HBITMAP hbmFrame;

    (void)hwnd;
    if (g_saver.wFrameCounter > CYCLE_LENGTH - 1)
        g_saver.wFrameCounter = 0;
    if (g_saver.wFrameCounter == 0) {
        /* x is drawn first: the sequence of spots depends on it. */
        g_saver.ptSpot.x = RandomBelow(g_saver.cxScreen);
        g_saver.ptSpot.y = RandomBelow(g_saver.cyScreen);
    }
    g_saver.wFrameCounter++;

    iFrame = aiFrameOfStep[g_saver.wFrameCounter];
    if (iFrame == NO_FRAME)
        return;
    /* A frame that failed to load leaves its steps blank; the cycle keeps its pace. */
    hbmFrame = g_saver.frames.hbmFrame[iFrame];
    if (hbmFrame == 0 || g_saver.hdcSaver == 0)
        return;
    DrawKeyedSprite(g_saver.hdcSaver, hbmFrame, g_saver.ptSpot.x, g_saver.ptSpot.y, FRAME_KEY_COLOUR);
}

static void CreateAnimation(HWND hwnd)
{
    INT i;

    LoadSaverTexts();
    ReadSaverSettings();
    g_saver.fTimerStarted = SetTimer(hwnd, ANIMATION_TIMER_ID, ANIMATION_TIMER_MS, NULL);
    g_saver.cxScreen = GetSystemMetrics(SM_CXSCREEN);
    g_saver.cyScreen = GetSystemMetrics(SM_CYSCREEN);
    SeedRandom(LOWORD(GetTickCount()));
    g_saver.hdcSaver = GetDC(hwnd);
    for (i = 0; i < FRAME_COUNT; i++)
        g_saver.frames.hbmFrame[i] = LoadBitmap(g_saver.hMainInstance, aszFrameNames[i]);
}

static void DestroyAnimation(HWND hwnd)
{
    INT i;

    if (g_saver.fTimerStarted) {
        KillTimer(hwnd, ANIMATION_TIMER_ID);
        g_saver.fTimerStarted = 0;
    }
    for (i = 0; i < FRAME_COUNT; i++) {
        if (g_saver.frames.hbmFrame[i]) {
            DeleteObject(g_saver.frames.hbmFrame[i]);
            g_saver.frames.hbmFrame[i] = 0;
        }
    }
    if (g_saver.hdcSaver) {
        ReleaseDC(hwnd, g_saver.hdcSaver);
        g_saver.hdcSaver = 0;
    }
}

LRESULT SCREENSAVERPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        CreateAnimation(hwnd);
        break;

    case WM_DESTROY:
        DestroyAnimation(hwnd);
        break;

    case WM_ERASEBKGND:
        /* Not erasing keeps the desktop that was on the screen under the figures. */
        if (!g_saver.fClearScreen) {
            StepAnimation(hwnd);
            return 0;
        }
        break;

    case WM_TIMER:
        /* A 16-bit sum: values of Speed near the top of the range wrap it negative before it passes them. */
        g_saver.wTickAccumulator = (INT)(g_saver.wTickAccumulator + TICK_STEP);
        if (g_saver.wTickAccumulator > g_saver.wSpeed) {
            StepAnimation(hwnd);
            g_saver.wTickAccumulator = 0;
        }
        break;
    }
    return SaverDefaultProc(hwnd, msg, wParam, lParam);
}
