/*
 * Lets the user set or replace the password kept, in scrambled form, in the INI file.
 * DLGCHANGEPASSWORD receives the messages: start-up stores the control handles and the present
 * password in g_saver, later edits use these to decide which fields and buttons are enabled, and
 * OK checks the entries and writes the new one. The edit and OK handlers therefore rely on
 * WM_INITDIALOG having run first. The dialog ends with 1 for a written password, and with 0 for a
 * cancel or a failed write.
 */
#include "password/change_password.h"

#include "graphic.h"
#include "password/clear_text.h"
#include "password/scrambler.h"
#include "settings/settings.h"
#include "shell/saver_state.h"

static void EnableNewPasswordFields(BOOL fEnable)
{
    EnableWindow(g_saver.hwndNewPassword, fEnable);
    EnableWindow(g_saver.hwndNewPasswordLabel, fEnable);
    EnableWindow(g_saver.hwndConfirmPassword, fEnable);
    EnableWindow(g_saver.hwndConfirmPasswordLabel, fEnable);
}

static void SetDefaultButton(HWND hDlg, WORD wId)
{
    SendMessage(hDlg, DM_SETDEFID, wId, 0L);
}

static void CloseHelp(HWND hDlg)
{
    // HELP_QUIT is sent only if the last attempt to open help succeeded, so help is not asked to
    // quit when it never started.
    if (g_saver.fHelpOpened)
        WinHelp(hDlg, g_saver.szHelpFile, HELP_QUIT, 0L);
}

static void OpenHelp(HWND hDlg)
{
    g_saver.fHelpOpened = WinHelp(hDlg, g_saver.szHelpFile, HELP_CONTEXT, IDH_PASSWORD);
    if (!g_saver.fHelpOpened)
        MessageBox(hDlg, g_saver.szHelpMissingText, g_saver.szSaverName, MB_OK);
}

static BOOL InitChangeDialog(HWND hDlg)
{
    g_saver.hwndOldPassword = GetDlgItem(hDlg, IDC_OLDPASSWORD);
    g_saver.hwndNewPassword = GetDlgItem(hDlg, IDC_NEWPASSWORD);
    g_saver.hwndConfirmPassword = GetDlgItem(hDlg, IDC_CONFIRMPASSWORD);
    g_saver.hwndChangeOk = GetDlgItem(hDlg, IDOK);
    g_saver.hwndOldPasswordLabel = GetDlgItem(hDlg, IDC_OLDPASSWORDLABEL);
    g_saver.hwndNewPasswordLabel = GetDlgItem(hDlg, IDC_NEWPASSWORDLABEL);
    g_saver.hwndConfirmPasswordLabel = GetDlgItem(hDlg, IDC_CONFIRMPASSWORDLABEL);

    // 20 characters plus the NUL fill the 21-byte buffers that later read these fields, so what is
    // typed is not cut when it is fetched.
    PostMessage(g_saver.hwndOldPassword, EM_LIMITTEXT, PASSWORD_MAX_CHARS, 0L);
    PostMessage(g_saver.hwndNewPassword, EM_LIMITTEXT, PASSWORD_MAX_CHARS, 0L);
    PostMessage(g_saver.hwndConfirmPassword, EM_LIMITTEXT, PASSWORD_MAX_CHARS, 0L);

    GetPrivateProfileString(g_saver.szGeneralSection, g_saver.szPasswordKey, "", g_saver.szStoredPassword,
                            sizeof g_saver.szStoredPassword, g_saver.szIniFile);

    // A first byte other than 0 means a password is set, and the old one has to be typed before
    // the new fields open. Otherwise there is nothing to prove: the old field is disabled, and
    // Cancel is the default button while OK is disabled.
    if (g_saver.szStoredPassword[0]) {
        EnableNewPasswordFields(FALSE);
        SetFocus(g_saver.hwndOldPassword);
    } else {
        EnableWindow(g_saver.hwndOldPassword, FALSE);
        EnableWindow(g_saver.hwndOldPasswordLabel, FALSE);
        SetDefaultButton(hDlg, IDCANCEL);
        EnableWindow(g_saver.hwndChangeOk, FALSE);
        SetFocus(g_saver.hwndNewPassword);
    }
    // FALSE keeps the focus set above; TRUE would let the dialog manager move it to its own first
    // choice.
    return FALSE;
}

static void OnOldPasswordChanged(HWND hDlg)
{
    char szOld[PASSWORD_BUFFER_SIZE];

    GetDlgItemText(hDlg, IDC_OLDPASSWORD, szOld, sizeof szOld);
    // One typed character opens the new fields. Whether the old password is right is not tested
    // until OK.
    EnableNewPasswordFields(szOld[0] != 0);
    ClearText(szOld, sizeof szOld);
}

static void OnNewPasswordChanged(HWND hDlg)
{
    char szNew[PASSWORD_BUFFER_SIZE];
    BOOL fTyped;

    GetDlgItemText(hDlg, IDC_NEWPASSWORD, szNew, sizeof szNew);
    fTyped = szNew[0] != 0;
    ClearText(szNew, sizeof szNew);

    // With a password stored, OK is available whatever the new field holds. Without one, OK and
    // the default button follow the field, so Enter cancels until something is typed.
    if (g_saver.szStoredPassword[0]) {
        EnableWindow(g_saver.hwndChangeOk, TRUE);
    } else if (fTyped) {
        SetDefaultButton(hDlg, IDOK);
        EnableWindow(g_saver.hwndChangeOk, TRUE);
    } else {
        SetDefaultButton(hDlg, IDCANCEL);
        EnableWindow(g_saver.hwndChangeOk, FALSE);
    }
}

static BOOL AcceptNewPassword(HWND hDlg)
{
    char szOld[PASSWORD_BUFFER_SIZE];
    char szNew[PASSWORD_BUFFER_SIZE];
    char szConfirm[PASSWORD_BUFFER_SIZE];
    BOOL fResult = FALSE;

    GetDlgItemText(hDlg, IDC_OLDPASSWORD, szOld, sizeof szOld);
    // The typed text is encoded because the stored form cannot be turned back; the two scrambled
    // forms are compared. With no stored password the comparison is skipped.
    EncodePassword(szOld);
    GetDlgItemText(hDlg, IDC_NEWPASSWORD, szNew, sizeof szNew);
    GetDlgItemText(hDlg, IDC_CONFIRMPASSWORD, szConfirm, sizeof szConfirm);

    if (g_saver.szStoredPassword[0] && lstrcmpi(szOld, g_saver.szStoredPassword) != 0) {
        MessageBox(hDlg, g_saver.szBadOldPasswordText, g_saver.szPasswordCaption, MB_OK | MB_ICONHAND);
        SetDlgItemText(hDlg, IDC_NEWPASSWORD, "");
        SetDlgItemText(hDlg, IDC_CONFIRMPASSWORD, "");
        // The old field is reset last: its change notification runs OnOldPasswordChanged, which
        // decides again whether the new fields are enabled.
        SetDlgItemText(hDlg, IDC_OLDPASSWORD, "");
        SetFocus(g_saver.hwndOldPassword);
    } else if (lstrcmpi(szNew, szConfirm) != 0) {
        MessageBox(hDlg, g_saver.szMismatchText, g_saver.szPasswordCaption, MB_OK | MB_ICONHAND);
        SetDlgItemText(hDlg, IDC_NEWPASSWORD, "");
        SetDlgItemText(hDlg, IDC_CONFIRMPASSWORD, "");
        SetFocus(g_saver.hwndNewPassword);
    } else {
        // EndDialog marks the dialog as finished but does not destroy it at once, so hDlg can
        // still own the failure box, and a second EndDialog can replace the result 1 with 0.
        EndDialog(hDlg, 1);
        EncodePassword(szNew);
        /* A password that did not reach the file must not look set: say so and end with 0. */
        if (!WritePrivateProfileString(g_saver.szGeneralSection, g_saver.szPasswordKey, szNew, g_saver.szIniFile)) {
            ShowWriteFailure(hDlg, g_saver.szWriteFailedText, g_saver.szPasswordCaption, MB_ICONHAND);
            EndDialog(hDlg, 0);
        }
        CloseHelp(hDlg);
        // This is the answer to WM_COMMAND, not a sign that the password was saved; that is told
        // by the EndDialog value.
        fResult = TRUE;
    }
    ClearText(szOld, sizeof szOld);
    ClearText(szNew, sizeof szNew);
    ClearText(szConfirm, sizeof szConfirm);
    return fResult;
}

BOOL DLGCHANGEPASSWORD(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    (void)lParam;

    /* F1, turned into the registered help message by the hook; id 0 means registration failed. */
    if (g_saver.uHelpMessage != 0 && msg == g_saver.uHelpMessage) {
        OpenHelp(hDlg);
        return FALSE;
    }

    switch (msg) {
    case WM_INITDIALOG:
        return InitChangeDialog(hDlg);

    case WM_COMMAND:
        // In 16-bit messages wParam is the control id alone. The notification code in lParam is
        // not examined, so a focus change runs the edit handlers too; they must depend just on the
        // field's present text.
        switch (wParam) {
        case IDC_OLDPASSWORD:
            OnOldPasswordChanged(hDlg);
            return FALSE;
        case IDC_NEWPASSWORD:
            OnNewPasswordChanged(hDlg);
            return FALSE;
        case IDOK:
            return AcceptNewPassword(hDlg);
        case IDCANCEL:
            EndDialog(hDlg, 0);
            CloseHelp(hDlg);
            return FALSE;
        case IDC_HELPBUTTON:
            OpenHelp(hDlg);
            return FALSE;
        }
        return FALSE;
    }
    return FALSE;
}
