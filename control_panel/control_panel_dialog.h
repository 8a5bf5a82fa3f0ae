// The screen-saver group of the Desktop settings: the saver's name, Aktiv, the delay in minutes
// with a cpArrow beside it, Testen, Einrichten..., OK and Abbrechen; OK writes win.ini. While the
// saver's settings run, the dialog waits for them disabled, as the settings' owner.
#pragma once
#include "win16.h"
#include "controls/scroll_step.h"

#define DESKTOP_MIN_DELAY 1
#define DESKTOP_MAX_DELAY 99
#define DESKTOP_DEFAULT_TIMEOUT 120 /* seconds, when win.ini names none */
#define IDT_SETUPWAIT 1           /* the timer that looks whether the saver's settings still run */
#define SETUP_CHECK_MS 250

struct DesktopState {
    HINSTANCE hInstance;
    char szSaverName[80];    /* the saver's module description after "SCRNSAVE :" */
    char szSaverProgram[20]; /* what WinExec starts the saver as */
    HINSTANCE hSetup;        /* the saver's settings while they run, else 0 */
    HWND hwndSetupFocus;     /* the control that had the focus when they were started */
    INT nDelayMinutes;
    ScrollStepTable stDelay;
};

extern DesktopState g_desktop;

BOOL DESKTOPDIALOG(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);
