// Random input against a protected saver: whatever is typed, clicked or moved, the saver ends only
// right after a step that met the prompt holding the password, control.ini is never touched, and a
// saver that ends has given back every window, timer, hook, DC and procedure instance.

#include "module_input.h"
#include "win16/gdi/screen.h"
#include "win16/kernel/kernel_testing.h"
#include "win16/user/user_testing.h"

namespace {

using tobr::fuzz::Check;

// The prompt is the innermost dialog and its entry encodes to the stored password.
bool PromptHoldsThePassword(const std::string& stored)
{
    const HWND dialog = win16::user::testing::InnermostDialog();
    const HWND entry = dialog != 0 ? GetDlgItem(dialog, IDC_PASSWORD) : 0;
    if (entry == 0)
        return false;
    char szEntry[PASSWORD_BUFFER_SIZE];
    GetWindowText(entry, szEntry, sizeof szEntry);
    return lstrcmpi(tobr::fuzz::EncodedPassword(szEntry).c_str(), stored.c_str()) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string stored = tobr::fuzz::EncodedPassword(tobr::fuzz::kPassword);
    const std::string ini = "; kept as it is\r\n[ScreenSaver.Tobrinel]\r\nSpeed=1\r\nClear=0\r\nPWProtected=1\r\n\r\n"
                            "[ScreenSaver]\r\nPassword=" + stored + "\r\n";
    bool held_at_last_step = false;
    bool ended = false;
    {
        tobr::fuzz::ModuleRun run(ini);
        run.Queue(data, size, [&] { held_at_last_step = PromptHoldsThePassword(stored); });
        ended = run.Run("/s");
        if (ended) {
            Check(win16::user::testing::LiveWindowCount() == 0, "no window outlives the saver");
            Check(win16::user::testing::LiveTimerCount() == 0, "no timer outlives the saver");
            Check(win16::user::testing::LiveHookCount() == 0, "no hook outlives the saver");
            Check(win16::gdi::LiveDCCount() == 0, "no DC outlives the saver");
            Check(win16::kernel::testing::LiveProcInstances() == 0, "no procedure instance outlives the saver");
        }
    }
    Check(!ended || held_at_last_step, "the saver ended without the password");
    Check(tobr::fuzz::ReadFile(tobr::fuzz::Directory().Ini()) == ini, "the saver changed control.ini");
    return 0;
}
