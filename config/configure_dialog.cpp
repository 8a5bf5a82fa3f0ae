/*
 * Runs the saver's settings dialog, with g_saver as the working copy between the controls and the
 * settings file. At the start the stored settings are read and the controls are set from them.
 * Scrolling and the password box change g_saver at once, but the file is written on OK. The
 * handlers use window handles that initialisation stores in g_saver, so WM_INITDIALOG has to be
 * handled first.
 */
#include "animation/random.h"
#include "graphic.h"
#include "password/change_password.h"
#include "settings/settings.h"
#include "shell/entry.h"
#include "shell/saver_state.h"

#define SPEED_FASTEST 1
#define SPEED_SLOWEST 1000
#define SPEED_PAGE 15

static BOOL InitConfigureDialog(HWND hDlg)
{
    SeedRandom((WORD)GetTickCount());
    LoadSaverTexts();
    // Has to run before the controls are set, since the speed and both check marks are taken from
    // g_saver.
    ReadSaverSettings();

    g_saver.hwndSpeedBar = GetDlgItem(hDlg, IDC_SPEEDBAR);
    SetScrollRange(g_saver.hwndSpeedBar, SB_CTL, SPEED_FASTEST, SPEED_SLOWEST, TRUE);
    SetScrollPos(g_saver.hwndSpeedBar, SB_CTL, g_saver.wSpeed, TRUE);

    SendDlgItemMessage(hDlg, IDC_CLEARSCREEN, BM_SETCHECK, (WPARAM)g_saver.fClearScreen, 0L);
    SendDlgItemMessage(hDlg, IDC_PASSWORDPROTECTED, BM_SETCHECK, (WPARAM)g_saver.fPasswordProtected, 0L);

    g_saver.hwndSetPasswordButton = GetDlgItem(hDlg, IDC_SETPASSWORD);
    EnableWindow(g_saver.hwndSetPasswordButton, g_saver.fPasswordProtected);
    g_saver.hwndConfigureOk = GetDlgItem(hDlg, IDOK);
    return TRUE;
}

// The brush handle travels back through the BOOL result, as WM_CTLCOLOR expects. The brushes are
// stock objects, so nobody has to delete them. A control type without a case gives FALSE, which
// leaves the colours to the default handling.
static BOOL ColourControl(HDC hdc, WORD wControlType)
{
    switch (wControlType) {
    case CTLCOLOR_EDIT:
        SetBkColor(hdc, RGB(255, 255, 255));
        return (BOOL)GetStockObject(WHITE_BRUSH);
    case CTLCOLOR_SCROLLBAR:
        SetBkColor(hdc, RGB(128, 128, 128));
        return (BOOL)GetStockObject(DKGRAY_BRUSH);
    case CTLCOLOR_DLG:
    case CTLCOLOR_BTN:
    case CTLCOLOR_STATIC:
    case CTLCOLOR_MSGBOX:
        SetBkColor(hdc, RGB(192, 192, 192));
        return (BOOL)GetStockObject(LTGRAY_BRUSH);
    }
    return FALSE;
}

// Keeps a step inside the scroll range: a page up from 10 gives -5 and becomes 1, a page down from
// 990 gives 1005 and becomes 1000.
static INT ClampSpeed(INT nPos)
{
    if (nPos < SPEED_FASTEST)
        return SPEED_FASTEST;
    if (nPos > SPEED_SLOWEST)
        return SPEED_SLOWEST;
    return nPos;
}

static BOOL ScrollSpeed(WORD wCode, LPARAM lParam)
{
    INT nPos;

    if ((HWND)HIWORD(lParam) != g_saver.hwndSpeedBar)
        return FALSE;

    // Codes without a case below, such as SB_ENDSCROLL, keep this position and simply store it
    // again.
    nPos = GetScrollPos(g_saver.hwndSpeedBar, SB_CTL);
    switch (wCode) {
    case SB_LINEUP:
        nPos = ClampSpeed((INT)(nPos - 1));
        break;
    case SB_LINEDOWN:
        nPos = ClampSpeed((INT)(nPos + 1));
        break;
    case SB_PAGEUP:
        nPos = ClampSpeed((INT)(nPos - SPEED_PAGE));
        break;
    case SB_PAGEDOWN:
        nPos = ClampSpeed((INT)(nPos + SPEED_PAGE));
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // The low word of lParam holds the thumb's position, the high word the control's handle.
        nPos = (INT)LOWORD(lParam);
        break;
    case SB_TOP:
        nPos = SPEED_FASTEST;
        break;
    case SB_BOTTOM:
        nPos = SPEED_SLOWEST;
        break;
    }
    SetScrollPos(g_saver.hwndSpeedBar, SB_CTL, nPos, TRUE);
    g_saver.wSpeed = nPos;
    return FALSE;
}

static BOOL SaveAndClose(HWND hDlg)
{
    // The controls are read once more here, so what is written is what the dialog shows.
    g_saver.fPasswordProtected = (BOOL)IsDlgButtonChecked(hDlg, IDC_PASSWORDPROTECTED);
    g_saver.fClearScreen = (BOOL)IsDlgButtonChecked(hDlg, IDC_CLEARSCREEN);
    g_saver.wSpeed = GetScrollPos(g_saver.hwndSpeedBar, SB_CTL);

    /* Settings that did not reach the file stay in the dialog, so the user can try again or cancel. */
    if (!WriteSaverSettings()) {
        ShowWriteFailure(hDlg, g_saver.szWriteFailedText, g_saver.szSaverName, MB_ICONHAND);
        return TRUE;
    }
    EndDialog(hDlg, 0);
    return TRUE;
}

static BOOL TogglePasswordProtection(HWND hDlg)
{
    // The flip relies on the flag being exactly 0 or 1. The check mark and the password button are
    // then set from the flag, so all three agree.
    g_saver.fPasswordProtected ^= 1;
    CheckDlgButton(hDlg, IDC_PASSWORDPROTECTED, (UINT)g_saver.fPasswordProtected);
    EnableWindow(g_saver.hwndSetPasswordButton, g_saver.fPasswordProtected);
    return FALSE;
}

static BOOL RunChangePassword(HWND hDlg)
{
    FARPROC lpfnChange;

    lpfnChange = MakeProcInstance((FARPROC)DLGCHANGEPASSWORD, g_saver.hMainInstance);
    if (lpfnChange == NULL)
        return FALSE;
    DialogBox(g_saver.hMainInstance, MAKEINTRESOURCE(IDD_CHANGEPASSWORD), hDlg, (DLGPROC)lpfnChange);
    // The dialog is modal, so the instance is no longer in use once DialogBox has returned.
    FreeProcInstance(lpfnChange);
    // TRUE marks wParam as a window handle rather than a direction. Unlike SetFocus, this message
    // also moves the default button's border.
    SendMessage(hDlg, WM_NEXTDLGCTL, (WPARAM)g_saver.hwndConfigureOk, (LPARAM)TRUE);
    return FALSE;
}

BOOL SCREENSAVERCONFIGUREDIALOG(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_INITDIALOG:
        return InitConfigureDialog(hDlg);

    case WM_CTLCOLOR:
        return ColourControl((HDC)wParam, HIWORD(lParam));

    case WM_HSCROLL:
        return ScrollSpeed(wParam, lParam);

    case WM_COMMAND:
        switch (wParam) {
        case IDOK:
            return SaveAndClose(hDlg);
        case IDCANCEL:
            // Nothing is written here, though changes already made to g_saver stay in memory.
            EndDialog(hDlg, 0);
            return TRUE;
        case IDC_PASSWORDPROTECTED:
            return TogglePasswordProtection(hDlg);
        case IDC_SETPASSWORD:
            return RunChangePassword(hDlg);
        }
        return FALSE;
    }
    return FALSE;
}
