/*
 * Runs the module as a password-protected saver, plays timed key strokes into it, and then saves
 * the screen as a picture and prints the controls of the innermost dialog. The keys and the
 * capture are all queued on the host before the entry call, because that call is what runs the
 * module.
 */
#include "graphic.h"
#include "password/password_prompt.h"
#include "support/module_fixture.h"
#include "support/test_host.h"
#include "win16/host/headless/png_file.h"
#include "win16/gdi/screen.h"
#include "win16/user/dialog_testing.h"
#include "win16/user/input.h"

TEST_F(ModuleTest, DebugNotice)
{
    // Protection has to be in the settings before the module reads them.
    WriteIni("[ScreenSaver.Tobrinel]\nPWProtected=1\n");
    tobr::testing::TestHost host;
    win16::host::Install(&host);
    host.At(500, [] { win16::user::InjectKey(VK_SPACE, true, ' '); win16::user::InjectKey(VK_SPACE, false, 0); });
    host.At(700, [] { win16::user::InjectKey('A', true, 'a'); win16::user::InjectKey('A', false, 0); });
    host.At(800, [] { win16::user::InjectKey(VK_RETURN, true, '\r'); win16::user::InjectKey(VK_RETURN, false, 0); });
    host.At(1400, [] {
        win16::host::WritePng(win16::gdi::Screen(), "/tmp/dlg/debug.png");
        for (auto& c : win16::user::testing::ControlsOf(win16::user::testing::InnermostDialog())) {
            RECT r; GetWindowRect(c.hwnd, &r);
            printf("ctl %d %s vis=%d en=%d rect=%d,%d,%d,%d\n", c.id, c.class_name.c_str(), c.visible, c.enabled, r.left, r.top, r.right, r.bottom);
        }
    });
    RunEntry("/s");
}
