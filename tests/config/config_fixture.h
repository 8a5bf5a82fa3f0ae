#pragma once
// The configuration dialog and the password change dialog on the test host, with the state a
// configure run has before its dialog opens: only the section name loaded, the F1 hook installed
// and the module's help file in the Windows directory.
#include <filesystem>
#include <string>
#include <vector>

#include "graphic.h"
#include "password/change_password.h"
#include "password/scrambler.h"
#include "support/module_state.h"
#include "support/module_steps.h"

class ConfigTest : public ModuleStepsTest {
protected:
    void SetUp() override
    {
        ModuleStepsTest::SetUp();
        tobr::testing::ResetModuleState();
        g_saver.hMainInstance = started_.instance;
        LoadString(started_.instance, IDS_SAVERSECTION, g_saver.szSaverSection, sizeof g_saver.szSaverSection);
        std::filesystem::create_directories(WindowsDir());
        std::filesystem::copy_file(std::string(TOBR_SOURCE_DIR) + "/resources/TOBRINEL.HLP",
                                   WindowsDir() + "/TOBRINEL.HLP");
    }

    void TearDown() override
    {
        if (hook_installed_)
            UnhookWindowsHook(WH_MSGFILTER, (HOOKPROC)HELPMESSAGEFILTERHOOKFUNCTION);
        hook_installed_ = false;
        ModuleStepsTest::TearDown();
    }

    // As the entry installs it, so that F1 reaches the dialogs as the help message.
    void InstallHelpHook()
    {
        g_saver.uHelpMessage = RegisterWindowMessage(g_saver.szSaverSection);
        ASSERT_NE(g_saver.uHelpMessage, 0u);
        g_saver.lpfnNextHook = SetWindowsHook(WH_MSGFILTER, (HOOKPROC)HELPMESSAGEFILTERHOOKFUNCTION);
        hook_installed_ = true;
    }

    INT RunConfigure() { return RunDialog(IDD_CONFIGURE, SCREENSAVERCONFIGUREDIALOG); }

    // The change dialog as the configuration dialog runs it: the texts it relies on loaded first.
    INT RunChange()
    {
        LoadSaverTexts();
        return RunDialog(IDD_CHANGEPASSWORD, DLGCHANGEPASSWORD);
    }

    static std::string Encoded(const char* typed)
    {
        char szEncoded[PASSWORD_BUFFER_SIZE];
        lstrcpy(szEncoded, typed);
        EncodePassword(szEncoded);
        return szEncoded;
    }

    void StorePassword(const char* typed) const
    {
        WriteIni("[ScreenSaver]\r\nPassword=" + Encoded(typed) + "\r\n");
    }

    bool IniExists() const { return std::filesystem::exists(IniPath()); }

    static bool Enabled(int id) { return IsWindowEnabled(GetDlgItem(Dialog(), id)) != 0; }
    static WORD FocusedId()
    {
        const HWND focus = GetFocus();
        return focus != 0 ? (WORD)GetDlgCtrlID(focus) : 0;
    }
    static WORD DefaultId() { return LOWORD(SendMessage(Dialog(), DM_GETDEFID, 0, 0L)); }

    // What a message box shows: caption, text, whether it has an icon and which, its buttons.
    struct BoxView {
        std::string caption;
        std::string text;
        HICON icon = 0;
        std::vector<std::string> buttons;
    };

    static BoxView Box()
    {
        BoxView view;
        const HWND box = Dialog();
        view.caption = win16::user::testing::WindowTextOf(box);
        for (const auto& control : win16::user::testing::ControlsOf(box)) {
            if (control.class_name == "BUTTON") {
                view.buttons.push_back(control.text);
            } else if ((GetWindowLong(control.hwnd, GWL_STYLE) & 0x0F) == SS_ICON) {
                view.icon = IconOf(control.hwnd);
            } else {
                view.text = control.text;
            }
        }
        return view;
    }

    bool hook_installed_ = false;
};
