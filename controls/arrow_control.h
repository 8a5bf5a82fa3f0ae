// The cpArrow spin control: an up arrow over a down arrow that reports presses, auto-repeats and
// releases to its parent as WM_VSCROLL, and shows the half under the cursor inverted while held.
#pragma once
#include "win16.h"

#define ARROW_CLASS_NAME "cpArrow"

/* The 15 x 15 grid the arrows are drawn on, stretched over the client area. */
#define ARROW_GRID 15
#define ARROW_DIVIDER_Y 7

#define ARROW_FIRST_REPEAT_MS 200
#define ARROW_NEXT_REPEAT_MS 50

/* Results of ArrowHitTest. */
#define ARROW_HIT_UPPER 0
#define ARROW_HIT_LOWER 1
#define ARROW_HIT_NONE (-1)

/* Which half the tracking state marks as shown inverted. */
#define ARROW_HALF_NONE 0
#define ARROW_HALF_UPPER 1
#define ARROW_HALF_LOWER 2

/* One set for the whole module: the capture lets only one control track at a time. */
struct ArrowTracking {
    UINT wButton;        /* 0 when idle, else the WM_LBUTTONDOWN or WM_RBUTTONDOWN that started tracking */
    HWND hwndControl;    /* the control that holds the capture */
    HWND hwndParent;     /* where its codes go */
    RECT rcUpper;        /* the halves in screen coordinates, taken at the press; */
    RECT rcLower;        /* the middle row belongs to neither */
    WORD wInvertedHalf;  /* ARROW_HALF_NONE, ARROW_HALF_UPPER or ARROW_HALF_LOWER */
    BOOL fEndScrollDue;  /* a plain press: its release sends SB_ENDSCROLL */
    FARPROC lpfnRepeat;  /* instance of ArrowRepeatTimerProc while the repeats run, else NULL */
};

extern ArrowTracking g_arrow;

/* Puts the tracking state back to idle, as at a fresh start. */
void ResetArrowTracking();

BOOL RegisterArrowControl(HINSTANCE hInstance);
LRESULT ARROWCONTROLPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
WORD ArrowRepeatTimerProc(HWND hwnd, UINT msg, UINT idEvent, DWORD dwTime);

/* ARROW_HIT_UPPER, ARROW_HIT_LOWER or ARROW_HIT_NONE for the screen position of the last message. */
INT ArrowHitTest();
/* Inverts the upper half (which 0) or the lower half (any other value) and marks it as the inverted one. */
void ToggleArrowHalf(HWND hwnd, INT which);

/* The press, cursor and release handling of ARROWCONTROLPROC. */
LRESULT PressArrow(HWND hwnd, UINT msg, WPARAM wParam);
void FollowArrowCursor(HWND hwnd);
void ReleaseArrow(UINT msg);
/* Ends tracking that the control lost without its release: the capture went elsewhere or the control goes away. */
void AbandonArrowTracking(HWND hwnd, BOOL fWindowGoing);
