// The module's process-wide variables. Each field is set by one part of the module and read by others.
#pragma once
#include "win16.h"

#define SAVER_NAME_TEXT "Tobrinel"
#define HELP_FILE_NAME "TOBRINEL.HLP"
#define PASSWORD_BUFFER_SIZE 21
#define PASSWORD_MAX_CHARS 20

struct FrameSet {
    HBITMAP hbmFrame[6];  // A, B, C, D, E, F
};

struct SaverState {
    /* shell: start-up and run modes */
    HINSTANCE hMainInstance;
    HWND hSaverWindow;
    UINT uHelpMessage;
    HOOKPROC lpfnHelpHook;
    HOOKPROC lpfnNextHook;
    FARPROC lpfnRegisterPenApp;

    /* shell: saver window default behaviour */
    BOOL fInputArmed;
    POINT ptMouseRef;
    BOOL fClosing;

    /* settings */
    INT wSpeed;
    BOOL fClearScreen;
    BOOL fPasswordProtected;
    char szSaverSection[40];
    char szIniFile[13];
    char szPasswordFlagKey[22];
    char szGeneralSection[22];
    char szPasswordKey[16];
    char szMismatchText[255];
    char szPasswordCaption[30];
    char szBadOldPasswordText[255];
    char szHelpMissingText[255];
    char szWriteFailedText[255];
    char szHelpFile[13];
    const char* szSaverName;

    /* animation */
    HDC hdcSaver;
    INT cxScreen;
    INT cyScreen;
    UINT fTimerStarted;
    INT wTickAccumulator;
    INT wFrameCounter;
    POINT ptSpot;
    DWORD dwRandomState;
    FrameSet frames;

    /* configuration dialog */
    HWND hwndSpeedBar;
    HWND hwndSetPasswordButton;
    HWND hwndConfigureOk;

    /* password prompt */
    BOOL fNoticeUp;
    BOOL fNoticeEnded;
    WORD wWrongEntries;      /* in a row, counted up to the longest wait */
    DWORD dwNextPromptTick;  /* no prompt opens before this tick */

    /* password change dialog and help */
    HWND hwndOldPassword;
    HWND hwndNewPassword;
    HWND hwndConfirmPassword;
    HWND hwndChangeOk;
    HWND hwndOldPasswordLabel;
    HWND hwndNewPasswordLabel;
    HWND hwndConfirmPasswordLabel;
    BOOL fHelpOpened;
    char szStoredPassword[PASSWORD_BUFFER_SIZE];
};

extern SaverState g_saver;

/* Puts every field back to its initial value (the state of a fresh start). */
void ResetSaverState();
