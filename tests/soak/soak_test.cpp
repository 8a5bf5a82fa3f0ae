// Long runs: a million animation steps, and a thousand openings and closings of each dialog. What
// the platform counts ends where it started, and resident memory stays flat.
#include <unistd.h>

#include <cstdio>

#include "animation/saver_fixture.h"
#include "config/config_fixture.h"
#include "live_counts.h"
#include "password/password_prompt.h"

namespace {

constexpr size_t kAllowedGrowth = 1024 * 1024;

class AnimationSoak : public animation_test::SaverTest {};

TEST_F(AnimationSoak, AMillionStepsGiveBackEverythingAndKeepMemoryFlat)
{
    // Under the sanitizers a step costs some 40 times more: there a shorter run checks the counts.
    const int steps = kSanitized ? 10'000 : 1'000'000;
    const int warm_up = steps / 100;
    const LiveCounts before = LiveCounts::Now();
    const HWND hwnd = CreateSaver();
    ASSERT_NE(hwnd, 0);
    // Speed 1 (no file): every tick is a step. The first steps fill what stays filled (the frames
    // drawn once, the allocator's pools), so memory is measured from there.
    Tick(hwnd, warm_up);
    const LiveCounts running = LiveCounts::Now();
    const size_t resident = ResidentBytes();
    Tick(hwnd, steps - warm_up);
    EXPECT_EQ(LiveCounts::Now(), running) << "the counts moved while the saver ran";
    if (!kSanitized) {
        EXPECT_LT(ResidentBytes(), resident + kAllowedGrowth) << "resident memory grew";
    }
    DestroyWindow(hwnd);
    DispatchWaiting();
    EXPECT_EQ(LiveCounts::Now(), before);
}

struct DialogCase {
    const char* name;
    WORD id;
    DLGPROC proc;
    bool by_enter;  // closed with Enter (the notice), else with Escape
};

class DialogSoak : public ConfigTest {};

TEST_F(DialogSoak, AThousandOpeningsOfEachDialogGiveBackEverythingAndKeepMemoryFlat)
{
    const int cycles = kSanitized ? 100 : 1000;
    const DialogCase dialogs[] = {
        {"settings", IDD_CONFIGURE, (DLGPROC)SCREENSAVERCONFIGUREDIALOG, false},
        {"password change", IDD_CHANGEPASSWORD, (DLGPROC)DLGCHANGEPASSWORD, false},
        {"prompt", IDD_GETPASSWORD, (DLGPROC)DLGGETPASSWORD, false},
        {"notice", IDD_INVALIDPASSWORD, (DLGPROC)DLGINVALIDPASSWORD, true},
    };
    LoadSaverTexts();
    for (const DialogCase& d : dialogs) {
        SCOPED_TRACE(d.name);
        const auto cycle = [&] {
            Then([&d] {
                if (d.by_enter)
                    Enter();
                else
                    Escape();
            });
            RunDialog(d.id, d.proc);
        };
        for (int i = 0; i < 20; ++i)
            cycle();
        const LiveCounts before = LiveCounts::Now();
        const size_t resident = ResidentBytes();
        for (int i = 0; i < cycles; ++i)
            cycle();
        EXPECT_EQ(LiveCounts::Now(), before);
        if (!kSanitized) {
            EXPECT_LT(ResidentBytes(), resident + kAllowedGrowth) << "resident memory grew";
        }
    }
}

}  // namespace
