/*
 * Opens a dialog from its template just long enough to read its geometry, then returns that as a
 * DialogLayout. LayoutOfDialog starts the platform and the instance and runs the dialog;
 * MeasureDialog fills g_measured during WM_INITDIALOG and closes it. The two share only that
 * variable, so calls must not overlap.
 */
#include "dialog_layout.h"

#include <stdexcept>

#include "controls/arrow_control.h"
#include "support/test_host.h"
#include "win16/kernel/module.h"
#include "win16/platform.h"
#include "win16/user/dialogs/dialog_testing.h"

namespace tobr::testing {

namespace {

DialogLayout g_measured;

// Measures the dialog as it opens and ends it before it is shown.
BOOL MeasureDialog(HWND dialog, UINT msg, WPARAM, LPARAM)
{
    if (msg != WM_INITDIALOG)
        return FALSE;
    RECT window;
    GetWindowRect(dialog, &window);
    g_measured = DialogLayout{window.right - window.left, window.bottom - window.top, {}, {}, {}};
    const int caption_height = GetSystemMetrics(SM_CYCAPTION);
    // With a width of 200, a caption height of 20 and a frame of 4, this gives (180, 14).
    g_measured.caption = POINT{static_cast<INT>(g_measured.width - caption_height),
                               static_cast<INT>(GetSystemMetrics(SM_CYDLGFRAME) + caption_height / 2)};
    g_measured.menu_box = POINT{static_cast<INT>(GetSystemMetrics(SM_CXDLGFRAME) + caption_height / 2),
                                g_measured.caption.y};
    // Controls sharing an id overwrite one another, so the last one's rectangle stays.
    for (const auto& control : win16::user::testing::ControlsOf(dialog)) {
        RECT r;
        GetWindowRect(control.hwnd, &r);
        OffsetRect(&r, static_cast<INT>(-window.left), static_cast<INT>(-window.top));
        g_measured.controls[control.id] = r;
    }
    EndDialog(dialog, 0);
    return TRUE;
}

}  // namespace

POINT DialogLayout::CentreOf(int id, POINT window_origin) const
{
    // An id the dialog lacks throws std::out_of_range.
    const RECT& r = controls.at(id);
    return POINT{static_cast<INT>(window_origin.x + (r.left + r.right) / 2),
                 static_cast<INT>(window_origin.y + (r.top + r.bottom) / 2)};
}

DialogLayout LayoutOfDialog(WORD dialog_id, const win16::ModuleImage& image)
{
    win16::StartPlatform(win16::PlatformOptions{});
    TestHost host;
    const win16::kernel::StartedInstance started = win16::kernel::StartInstance(image);
    // Cleared so that a width still 0 below means WM_INITDIALOG never came; otherwise an earlier
    // dialog's layout would pass for this one.
    g_measured = DialogLayout{};
    RegisterArrowControl(started.instance);  // the Desktop's dialog holds one
    DialogBox(started.instance, MAKEINTRESOURCE(dialog_id), 0, MeasureDialog);
    win16::kernel::EndInstance(started.instance);
    if (g_measured.width == 0)
        throw std::runtime_error("cannot build dialog " + std::to_string(dialog_id));
    return g_measured;
}

}  // namespace tobr::testing
