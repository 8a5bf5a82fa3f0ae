#include "graphic.h"
#include "password/password_prompt.h"
#include "shell/saver_default_proc.h"
#include "shell/saver_state.h"

BOOL VerifyPassword(HWND hwnd)
{
    HINSTANCE hInstance;
    FARPROC lpfnPrompt;
    INT nResult;
    BOOL fKnown;

    hInstance = (HINSTANCE)GetWindowWord(hwnd, GWW_HINSTANCE);

    /* Asked afresh at every attempt: the configuration may have changed while the saver ran. Settings
       that cannot be read count as protected: the saver must not end for want of its file. */
    fKnown = HoldPrivateProfile(g_saver.szIniFile);
    if (fKnown && GetPrivateProfileInt(g_saver.szSaverSection, g_saver.szPasswordFlagKey, 0, g_saver.szIniFile) == 0)
        return TRUE;
    /* Input that comes too soon after a wrong password keeps the saver, as a wrong password does. */
    if (IsPromptHeldBack())
        return FALSE;

    lpfnPrompt = MakeProcInstance((FARPROC)DLGGETPASSWORD, hInstance);
    if (lpfnPrompt == NULL)
        return FALSE;
    nResult = DialogBox(hInstance, MAKEINTRESOURCE(IDD_GETPASSWORD), hwnd, (DLGPROC)lpfnPrompt);
    FreeProcInstance(lpfnPrompt);
    return nResult == IDOK;
}
