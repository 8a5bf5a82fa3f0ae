#pragma once
// The password prompt and the wrong-password notice with the module loaded and its texts read, a
// control.ini written through the module's own encoder, and steps run while a dialog is up.
#include "graphic.h"
#include "password/password_prompt.h"
#include "password/scrambler.h"
#include "support/module_steps.h"
#include "win16/user/system_menu.h"

class PromptTest : public ModuleStepsTest {
protected:
    // Stores the encoded form of typed, as the change-password dialog would.
    void StorePassword(const char* typed) const
    {
        char szEncoded[PASSWORD_BUFFER_SIZE];
        lstrcpy(szEncoded, typed);
        EncodePassword(szEncoded);
        ASSERT_TRUE(WritePrivateProfileString(g_saver.szGeneralSection, g_saver.szPasswordKey, szEncoded,
                                              g_saver.szIniFile));
    }

    void Protect() const
    {
        ASSERT_TRUE(WritePrivateProfileString(g_saver.szSaverSection, g_saver.szPasswordFlagKey, "1", g_saver.szIniFile));
    }

    // A plain visible window of the task, enabled, that could take the activation.
    static HWND OtherWindow()
    {
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.hInstance = g_saver.hMainInstance;
        wc.lpszClassName = "PromptTestOther";
        RegisterClass(&wc);
        return CreateWindowEx(0, "PromptTestOther", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, 0, 0,
                              g_saver.hMainInstance, nullptr);
    }

    // The saver runs with no dialog over it and has the focus back.
    static bool SaverRunsAlone()
    {
        return IsWindow(g_saver.hSaverWindow) && OpenDialogCount() == 0 && !g_saver.fClosing &&
               GetFocus() == g_saver.hSaverWindow;
    }

    static bool PromptIsUp() { return OpenDialogCount() == 1 && GetDlgItem(Dialog(), IDC_PASSWORD) != 0; }
    static bool NoticeIsUp() { return OpenDialogCount() == 2 && GetDlgItem(Dialog(), IDC_PASSWORD) == 0; }

    INT RunPrompt(HWND owner = 0) { return RunDialog(IDD_GETPASSWORD, DLGGETPASSWORD, owner); }
    INT RunNotice(HWND owner = 0) { return RunDialog(IDD_INVALIDPASSWORD, DLGINVALIDPASSWORD, owner); }

    // The Close item of the dialog's system menu is both disabled and greyed.
    static bool CloseIsGreyed(HWND dialog)
    {
        const UINT state = win16::user::SystemMenuItemState(dialog, SC_CLOSE);
        return (state & (MF_GRAYED | MF_DISABLED)) == (MF_GRAYED | MF_DISABLED);
    }
};
