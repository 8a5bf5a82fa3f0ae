/*
 * Runs the dialog that edits the screen-saver entries of win.ini and starts the saver for a test
 * or for its own settings. The delay lives in g_desktop.nDelayMinutes, while the file holds
 * seconds. Typed text is taken over before an arrow step and before saving, so neither works from
 * an old number. While the saver's settings run, the dialog is disabled and a timer polls for
 * their end. The caller fills in the saver's name and program before the dialog opens.
 */
#include "control_panel/control_panel_dialog.h"

#include "control_panel/control_panel.h"
#include "controls/arrow_control.h"
#include "settings/settings.h"

DesktopState g_desktop;

static const char szWinIni[] = "win.ini";
static const char szWindowsSection[] = "windows";
static const char szActiveKey[] = "ScreenSaveActive";
static const char szTimeOutKey[] = "ScreenSaveTimeOut";

static void ShowDelay(HWND hDlg)
{
    char szMinutes[8];
    wsprintf(szMinutes, "%d", g_desktop.nDelayMinutes);
    SetDlgItemText(hDlg, IDC_DELAYMINUTES, szMinutes);
}

/* The minutes typed into the field, when they are a number; the arrow goes on from there. */
static void ReadDelay(HWND hDlg)
{
    char szMinutes[8];
    INT nMinutes = 0;
    INT i;
    GetDlgItemText(hDlg, IDC_DELAYMINUTES, szMinutes, sizeof szMinutes);
    for (i = 0; szMinutes[i] >= '0' && szMinutes[i] <= '9'; i++)
        nMinutes = (INT)(nMinutes * 10 + (szMinutes[i] - '0'));
    // An empty field or one with any other character leaves the last good delay in place. A typed
    // 0 is a number and is raised to 1 below.
    if (i == 0 || szMinutes[i] != '\0')
        return;
    if (nMinutes < DESKTOP_MIN_DELAY)
        nMinutes = DESKTOP_MIN_DELAY;
    if (nMinutes > DESKTOP_MAX_DELAY)
        nMinutes = DESKTOP_MAX_DELAY;
    g_desktop.nDelayMinutes = nMinutes;
}

static void InitDesktopDialog(HWND hDlg)
{
    UINT uTimeOut = GetPrivateProfileInt(szWindowsSection, szTimeOutKey, DESKTOP_DEFAULT_TIMEOUT, szWinIni);
    // Rounds up to whole minutes, so 61 seconds show as 2 and the default of 120 also as 2. A
    // stored 0 gives 0 and is raised to the minimum.
    INT nMinutes = (INT)((uTimeOut + 59) / 60);
    if (nMinutes < DESKTOP_MIN_DELAY)
        nMinutes = DESKTOP_MIN_DELAY;
    if (nMinutes > DESKTOP_MAX_DELAY)
        nMinutes = DESKTOP_MAX_DELAY;
    g_desktop.nDelayMinutes = nMinutes;

    // Up means a longer delay, so the up steps are positive and the top limit is the largest
    // delay.
    g_desktop.stDelay.nLineUpStep = 1;
    g_desktop.stDelay.nLineDownStep = -1;
    g_desktop.stDelay.nPageUpStep = 10;
    g_desktop.stDelay.nPageDownStep = -10;
    g_desktop.stDelay.nTopLimit = DESKTOP_MAX_DELAY;
    g_desktop.stDelay.nBottomLimit = DESKTOP_MIN_DELAY;
    g_desktop.stDelay.nPreset4 = DESKTOP_MAX_DELAY;
    g_desktop.stDelay.nPreset5 = DESKTOP_MIN_DELAY;

    SetDlgItemText(hDlg, IDC_SAVERNAME, g_desktop.szSaverName);
    CheckDlgButton(hDlg, IDC_SAVERACTIVE, GetPrivateProfileInt(szWindowsSection, szActiveKey, 1, szWinIni) != 0);
    // Two digits are enough for the maximum of 99 and keep the sum in ReadDelay small.
    SendDlgItemMessage(hDlg, IDC_DELAYMINUTES, EM_LIMITTEXT, 2, 0L);
    ShowDelay(hDlg);
    MakeArrowWidthOdd(GetDlgItem(hDlg, IDC_DELAYARROW));
}

/* Runs the saver's program with one of its command-line words: its instance, or 0. */
static HINSTANCE RunSaver(LPCSTR lpszMode)
{
    char szCommand[40];
    UINT uInstance;
    // The cast makes the array a far pointer, which wsprintf cannot arrange itself for a variable
    // argument. At most 19 characters of program name, a space and a two-character word fit well
    // within the 40 bytes.
    wsprintf(szCommand, "%s %s", (LPSTR)g_desktop.szSaverProgram, lpszMode);
    uInstance = WinExec(szCommand, SW_SHOWNORMAL);
    // WinExec reports failure with values below 32; other values are the new instance's handle.
    if (uInstance < 32) {
        MessageBeep(0);
        return 0;
    }
    return (HINSTANCE)uInstance;
}

/* The saver's settings, another program, are this dialog's modal dialog: like an owner it takes
   no input until they have ended, so a second click cannot open them twice. */
static void SetUpSaver(HWND hDlg)
{
    // Taken before the program starts, because its window may take the focus away.
    HWND hwndFocus = GetFocus();
    g_desktop.hSetup = RunSaver("/c");
    if (g_desktop.hSetup == 0)
        return;
    // Without the timer nothing would enable the dialog again, so it stays enabled and the
    // settings run on without being waited for.
    if (!SetTimer(hDlg, IDT_SETUPWAIT, SETUP_CHECK_MS, NULL)) {
        g_desktop.hSetup = 0;
        return;
    }
    g_desktop.hwndSetupFocus = hwndFocus;
    EnableWindow(hDlg, FALSE);
}

static void CheckSetupEnded(HWND hDlg)
{
    // The usage count belongs to the module, so another running instance of the same program also
    // prolongs the wait.
    if (g_desktop.hSetup == 0 || GetModuleUsage(g_desktop.hSetup) != 0)
        return;
    KillTimer(hDlg, IDT_SETUPWAIT);
    g_desktop.hSetup = 0;
    // Enabled before the focus is set, since a disabled window cannot take it.
    EnableWindow(hDlg, TRUE);
    SetFocus(g_desktop.hwndSetupFocus != 0 ? g_desktop.hwndSetupFocus : hDlg);
}

/* Both values in one write, so that they land together or not at all. */
static BOOL SaveDesktopSettings(HWND hDlg)
{
    char szEntries[64];
    LPSTR lpszEnd;
    // Catches a number typed just before OK, without a touch of the arrow.
    ReadDelay(hDlg);
    lpszEnd = AddSettingEntry(szEntries, szActiveKey, (WORD)(IsDlgButtonChecked(hDlg, IDC_SAVERACTIVE) ? 1 : 0));
    // Goes on where the first entry ended. The largest value is 99 * 60 = 5940 seconds, which fits
    // a WORD.
    lpszEnd = AddSettingEntry(lpszEnd, szTimeOutKey, (WORD)(g_desktop.nDelayMinutes * 60));
    *lpszEnd = '\0';
    return WritePrivateProfileEntries(szWindowsSection, szEntries, szWinIni);
}

BOOL DESKTOPDIALOG(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    char szText[160];
    switch (msg) {
    case WM_INITDIALOG:
        InitDesktopDialog(hDlg);
        return TRUE;

    case WM_VSCROLL:
        if ((HWND)HIWORD(lParam) != GetDlgItem(hDlg, IDC_DELAYARROW))
            return FALSE;
        ReadDelay(hDlg);
        g_desktop.nDelayMinutes = ApplyScrollCode(wParam, g_desktop.nDelayMinutes, &g_desktop.stDelay);
        ShowDelay(hDlg);
        return TRUE;

    case WM_TIMER:
        if (wParam != IDT_SETUPWAIT)
            return FALSE;
        CheckSetupEnded(hDlg);
        return TRUE;

    case WM_COMMAND:
        switch (wParam) {
        case IDC_TESTSAVER:
            // A test is not waited for: its instance is dropped and the dialog stays enabled.
            RunSaver("/s");
            return TRUE;
        case IDC_SETUPSAVER:
            SetUpSaver(hDlg);
            return TRUE;
        case IDOK:
            if (!SaveDesktopSettings(hDlg)) {
                LoadString(g_desktop.hInstance, IDS_WRITEFAILED, szText, sizeof szText);
                ShowWriteFailure(hDlg, szText, g_desktop.szSaverName, MB_ICONEXCLAMATION);
                // The dialog stays open after a failed write, so OK can be tried again.
                return TRUE;
            }
            // This value becomes DialogBox's result, from which DesktopMain tells OK from Cancel.
            EndDialog(hDlg, TRUE);
            return TRUE;
        case IDCANCEL:
            EndDialog(hDlg, FALSE);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}
