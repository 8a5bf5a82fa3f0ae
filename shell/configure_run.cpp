/*
 * Runs the settings dialog modally, owned by the active window if the caller asks for that.
 */
#include "graphic.h"
#include "shell/entry.h"
#include "shell/saver_state.h"
#include "shell/saver_window.h"

/* The settings dialog uses only the standard controls, so there is nothing to register. */
BOOL RegisterConfigureClasses(HINSTANCE hInstance)
{
    (void)hInstance;
    return TRUE;
}

BOOL RunConfigureDialog(HINSTANCE hInstance, BOOL fOwned)
{
    FARPROC lpfnDialog;
    HWND hwndOwner;

    lpfnDialog = MakeProcInstance((FARPROC)SCREENSAVERCONFIGUREDIALOG, hInstance);
    if (lpfnDialog == NULL)
        return FALSE;

    hwndOwner = fOwned ? GetActiveWindow() : 0;
    if (RegisterConfigureClasses(hInstance)) {
        // No saver window exists in this mode.
        g_saver.hSaverWindow = 0;
        DialogBox(hInstance, MAKEINTRESOURCE(IDD_CONFIGURE), hwndOwner, (DLGPROC)lpfnDialog);
    }
    FreeProcInstance(lpfnDialog);
    // TRUE says that the procedure instance was made, whatever the dialog returned; WinMain passes
    // it on as the exit code.
    return TRUE;
}
