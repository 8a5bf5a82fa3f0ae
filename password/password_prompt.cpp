/*
 * Asks for the password and tells the user when it was wrong. DLGGETPASSWORD ends with IDOK only
 * when CheckEntry finds a match; a cancel or a wrong entry ends it with 0. After a wrong entry
 * DLGINVALIDPASSWORD runs as a modal box on top, and then a waiting time is put in g_saver, which
 * IsPromptHeldBack tests before another prompt is opened. The notice flags in g_saver tell both
 * procedures when losing activation is allowed.
 */
#include "password/password_prompt.h"

#include "graphic.h"
#include "password/clear_text.h"
#include "password/scrambler.h"
#include "shell/saver_state.h"

static void CentreOnScreen(HWND hDlg)
{
    RECT rc;
    INT x;
    INT y;

    GetWindowRect(hDlg, &rc);
    // The differences are negative, so adding half of them moves left and up from the middle: on a
    // 640-pixel screen a dialog from 100 to 300 gets x = 320 + (-200) / 2 = 220.
    x = (INT)(GetSystemMetrics(SM_CXSCREEN) / 2 + (rc.left - rc.right) / 2);
    y = (INT)(GetSystemMetrics(SM_CYSCREEN) / 2 + (rc.top - rc.bottom) / 2);
    MoveWindow(hDlg, x, y, (INT)(rc.right - rc.left), (INT)(rc.bottom - rc.top), FALSE);
}

static BOOL EndPrompt(HWND hDlg)
{
    // TRUE puts back the standard system menu, undoing the greyed Close item set at WM_INITDIALOG.
    GetSystemMenu(hDlg, TRUE);
    EndDialog(hDlg, 0);
    return FALSE;
}

static void ShowNotice(HWND hDlg, HINSTANCE hInstance)
{
    FARPROC lpfnNotice;

    // Set before the box opens, because opening it takes activation from the prompt, which refuses
    // to give it up while this flag is clear.
    g_saver.fNoticeUp = TRUE;
    lpfnNotice = MakeProcInstance((FARPROC)DLGINVALIDPASSWORD, hInstance);
    if (lpfnNotice) {
        DialogBox(hInstance, MAKEINTRESOURCE(IDD_INVALIDPASSWORD), hDlg, (DLGPROC)lpfnNotice);
        FreeProcInstance(lpfnNotice);
    }
    g_saver.fNoticeUp = FALSE;
}

#define WRONG_ENTRY_WAIT_MS 1000
#define LONGEST_WAIT_ENTRIES 4

/* Each wrong password in a row holds the next prompt back a second longer, up to a few seconds, so
   that passwords cannot be tried as fast as they can be typed. */
static void HoldBackNextPrompt()
{
    if (g_saver.wWrongEntries < LONGEST_WAIT_ENTRIES)
        g_saver.wWrongEntries++;
    // Waits run 1000, 2000, 3000, 4000 ms and then stay at 4000. CheckEntry calls this after the
    // modal notice has closed, so reading the notice does not use up the wait.
    g_saver.dwNextPromptTick = GetTickCount() + (DWORD)g_saver.wWrongEntries * WRONG_ENTRY_WAIT_MS;
}

BOOL IsPromptHeldBack()
{
    // The signed difference stays right when the tick count wraps: now 0xFFFFFF00 and limit
    // 0x00000100 give -512, still held. The count is tested first because a limit never set is 0,
    // and a tick count past 2^31 would then look like a wait.
    return g_saver.wWrongEntries != 0 && (LONG)(GetTickCount() - g_saver.dwNextPromptTick) < 0;
}

static BOOL CheckEntry(HWND hDlg, HINSTANCE hInstance)
{
    char szEntry[PASSWORD_BUFFER_SIZE];
    char szStored[PASSWORD_BUFFER_SIZE];
    BOOL fKnown;
    BOOL fMatch;

    GetDlgItemText(hDlg, IDC_PASSWORD, szEntry, sizeof szEntry);
    /* A password that cannot be read matches nothing; the file is read again at the next attempt. */
    fKnown = HoldPrivateProfile(g_saver.szIniFile);
    GetPrivateProfileString(g_saver.szGeneralSection, g_saver.szPasswordKey, "", szStored, sizeof szStored,
                            g_saver.szIniFile);
    EncodePassword(szEntry);
    fMatch = fKnown && lstrcmpi(szStored, szEntry) == 0;
    // Both buffers are wiped before the notice opens, or the password would stay on the stack for
    // as long as the box is up.
    ClearText(szEntry, sizeof szEntry);
    ClearText(szStored, sizeof szStored);

    if (fMatch) {
        EndDialog(hDlg, IDOK);
        return TRUE;
    }
    ShowNotice(hDlg, hInstance);
    HoldBackNextPrompt();
    return EndPrompt(hDlg);
}

BOOL DLGGETPASSWORD(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    HINSTANCE hInstance;

    (void)lParam;
    hInstance = (HINSTANCE)GetWindowWord(hDlg, GWW_HINSTANCE);

    switch (msg) {
    // In these three messages wParam 0 means activation is being lost; TRUE reports the message as
    // handled, which skips the default handling.
    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
    case WM_NCACTIVATE:
        /* The prompt stays in front, except behind its own notice. */
        if (wParam == 0 && !g_saver.fNoticeUp)
            return TRUE;
        return FALSE;

    case WM_INITDIALOG:
        SendDlgItemMessage(hDlg, IDC_PROMPTICON, STM_SETICON, (WPARAM)LoadIcon(0, IDI_EXCLAMATION), 0L);
        SetWindowText(hDlg, g_saver.szSaverName);
        CentreOnScreen(hDlg);
        PostMessage(GetDlgItem(hDlg, IDC_PASSWORD), EM_LIMITTEXT, PASSWORD_MAX_CHARS, 0L);
        ShowWindow(hDlg, SW_SHOWNORMAL);
        EnableMenuItem(GetSystemMenu(hDlg, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED);
        return TRUE;

    case WM_COMMAND:
        if (wParam == IDOK)
            return CheckEntry(hDlg, hInstance);
        if (wParam == IDCANCEL)
            return EndPrompt(hDlg);
        return FALSE;

    case WM_SYSCOMMAND:
        switch (wParam) {
        case SC_NEXTWINDOW:
        case SC_PREVWINDOW:
            // Any non-zero value means handled, so the window handle serves as TRUE and blocks the
            // switch.
            return g_saver.fNoticeUp ? FALSE : (BOOL)hDlg;
        case SC_CLOSE:
        case SC_TASKLIST:
        case SC_HOTKEY:
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

BOOL DLGINVALIDPASSWORD(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    (void)lParam;

    switch (msg) {
    case WM_INITDIALOG:
        g_saver.fNoticeEnded = FALSE;
        SendDlgItemMessage(hDlg, IDC_PROMPTICON, STM_SETICON, (WPARAM)LoadIcon(0, IDI_HAND), 0L);
        ShowWindow(hDlg, SW_SHOWNORMAL);
        SetWindowText(hDlg, g_saver.szSaverName);
        return TRUE;

    case WM_COMMAND:
        // Set before EndDialog, since closing the box deactivates it and the WM_NCACTIVATE case
        // below would otherwise refuse. Any command ends the notice, whichever control sent it.
        g_saver.fNoticeEnded = TRUE;
        EndDialog(hDlg, 1);
        return TRUE;

    case WM_NCACTIVATE:
        if (wParam == 0 && !g_saver.fNoticeEnded)
            return TRUE;
        return FALSE;

    case WM_SYSCOMMAND:
        switch (wParam) {
        case SC_NEXTWINDOW:
        case SC_PREVWINDOW:
            return (BOOL)hDlg;
        case SC_TASKLIST:
        case SC_HOTKEY:
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}
