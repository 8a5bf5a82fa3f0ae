/*
 * Prepares the shared state for the settings dialog, runs it and turns its result into 1 or 0. The
 * name, the program and the arrow control's class have to be in place before DialogBox, because
 * the dialog uses them.
 */
#include "control_panel/control_panel_entry.h"

#include "control_panel/control_panel.h"
#include "control_panel/control_panel_dialog.h"
#include "controls/arrow_control.h"
#include "shell/saver_state.h"

static const char szDescriptionPrefix[] = "SCRNSAVE :";

/* The name the host lists the saver by: its description after the prefix. */
static void TakeSaverName(LPCSTR lpszDescription)
{
    INT nPrefix = lstrlen(szDescriptionPrefix);
    INT i;
    char szStart[sizeof szDescriptionPrefix];
    for (i = 0; i < nPrefix && lpszDescription[i] != '\0'; i++)
        szStart[i] = lpszDescription[i];
    szStart[i] = '\0';
    // The comparison ignores case. A description shorter than the prefix cannot match, so it is
    // kept whole.
    if (lstrcmpi(szStart, szDescriptionPrefix) == 0)
        lpszDescription += nPrefix;
    // Stops at 79 characters to leave room for the closing zero.
    for (i = 0; i < (INT)sizeof g_desktop.szSaverName - 1 && lpszDescription[i] != '\0'; i++)
        g_desktop.szSaverName[i] = lpszDescription[i];
    g_desktop.szSaverName[i] = '\0';
}

INT DesktopMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpszCmdLine, INT nCmdShow)
{
    FARPROC lpfnDialog;
    INT nResult;
    (void)hPrevInstance;
    (void)nCmdShow;
    g_desktop.hInstance = hInstance;
    /* The arrow control makes its repeat timer's procedure instance for the module's instance. */
    g_saver.hMainInstance = hInstance;
    TakeSaverName(lpszCmdLine);
    LoadString(hInstance, IDS_SAVERPROGRAM, g_desktop.szSaverProgram, sizeof g_desktop.szSaverProgram);
    if (!RegisterArrowControl(hInstance))
        return 0;
    lpfnDialog = MakeProcInstance((FARPROC)DESKTOPDIALOG, hInstance);
    if (lpfnDialog == NULL)
        return 0;
    nResult = DialogBox(hInstance, MAKEINTRESOURCE(IDD_DESKTOP), 0, (DLGPROC)lpfnDialog);
    FreeProcInstance(lpfnDialog);
    // Compared with TRUE because DialogBox returns -1 when the dialog cannot be created, which
    // must not count as saved.
    return nResult == TRUE ? 1 : 0;
}
