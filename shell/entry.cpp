/*
 * Starts the module, runs it as saver or as configuration dialog according to the command line,
 * and undoes the start-up steps afterwards. WinMain fills g_saver with the instance, the pen
 * function and the section name before either mode runs. The help hook is installed for both
 * modes, and its message number is what the dialogs compare against when F1 is pressed.
 */
#include "shell/entry.h"

#include "graphic.h"
#include "shell/run_mode.h"
#include "shell/saver_state.h"
#include "shell/saver_window.h"

typedef void (*REGISTERPENAPPPROC)(WORD wFlags, BOOL fRegister);

static void CallRegisterPenApp(BOOL fRegister)
{
    if (g_saver.lpfnRegisterPenApp)
        ((REGISTERPENAPPPROC)g_saver.lpfnRegisterPenApp)(1, fRegister);
}

static void InstallHelpHook(HINSTANCE hInstance)
{
    g_saver.uHelpMessage = RegisterWindowMessage(g_saver.szSaverSection);
    // Without a message number the hook would have nothing to post, so none is installed.
    if (g_saver.uHelpMessage == 0)
        return;
    g_saver.lpfnHelpHook = (HOOKPROC)MakeProcInstance((FARPROC)HELPMESSAGEFILTERHOOKFUNCTION, hInstance);
    if (g_saver.lpfnHelpHook)
        g_saver.lpfnNextHook = SetWindowsHook(WH_MSGFILTER, g_saver.lpfnHelpHook);
}

static void RemoveHelpHook()
{
    if (g_saver.uHelpMessage == 0 || g_saver.lpfnHelpHook == NULL)
        return;
    // Unhooked before the thunk is freed; otherwise the system could still call through released
    // memory.
    UnhookWindowsHook(WH_MSGFILTER, g_saver.lpfnHelpHook);
    FreeProcInstance((FARPROC)g_saver.lpfnHelpHook);
    g_saver.lpfnHelpHook = NULL;
}

static INT RunSaver(HINSTANCE hInstance, HINSTANCE hPrevInstance)
{
    MSG msg;

    if (!CreateSaverWindow(hInstance, hPrevInstance))
        return 0;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    /* A quit from outside ends the loop with the saver still up; it goes as it goes on a key. */
    if (IsWindow(g_saver.hSaverWindow))
        DestroyWindow(g_saver.hSaverWindow);
    // The loop ends on WM_QUIT, whose wParam is the exit code; destroying the window does not
    // alter this copy.
    return (INT)msg.wParam;
}

INT WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpszCmdLine, INT nCmdShow)
{
    HMODULE hPenWindows;
    INT nExitCode;
    INT nRunMode;

    (void)nCmdShow;
    g_saver.hMainInstance = hInstance;

    // This metric is the handle of the Pen Windows library, or 0 where it is absent; the pointer
    // is then NULL and both register calls do nothing.
    hPenWindows = (HMODULE)GetSystemMetrics(SM_PENWINDOWS);
    g_saver.lpfnRegisterPenApp = hPenWindows ? GetProcAddress(hPenWindows, "RegisterPenApp") : NULL;
    CallRegisterPenApp(TRUE);

    // Must precede InstallHelpHook, which registers the help message under this text.
    LoadString(hInstance, IDS_SAVERSECTION, g_saver.szSaverSection, sizeof g_saver.szSaverSection);
    InstallHelpHook(hInstance);

    nRunMode = GetRunMode(lpszCmdLine);
    if (nRunMode == RUN_SAVER)
        nExitCode = RunSaver(hInstance, hPrevInstance);
    else
        nExitCode = RunConfigureDialog(hInstance, nRunMode == RUN_CONFIGURE_OWNED);

    // Both modes return to this point, even when the saver window could not be created, so the
    // hook and the pen registration do not outlive the run.
    CallRegisterPenApp(FALSE);
    RemoveHelpHook();
    return nExitCode;
}
