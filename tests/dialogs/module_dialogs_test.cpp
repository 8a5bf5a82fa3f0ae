// The module's four dialog templates on the platform, run with the module's own procedures: every
// text fits its control and no two controls overlap, and each looks as the reviewed picture in
// docs/dialogs shows it.
#include <cstdlib>
#include <string>
#include <vector>

#include "graphic.h"
#include "password/change_password.h"
#include "password/password_prompt.h"
#include "shell/entry.h"
#include "support/module_fixture.h"
#include "support/reference_picture.h"
#include "support/test_host.h"
#include "win16/gdi/screen.h"
#include "win16/user/classic_painter.h"
#include "win16/user/dialogs/dialog_testing.h"

namespace {

// Runs one of the module's dialogs under a host whose steps are set by time, and hands the open
// dialog to the test. The dialog procedure is the module's own, so the controls are examined in
// the state its initialisation leaves them in.
class ModuleDialogTest : public ModuleTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first, so that test_host_ is the host in force when the test body
        // starts.
        ModuleTest::SetUp();
        win16::host::Install(&test_host_);
    }

    // Runs a dialog and calls look while it is up; the dialog is then ended with 0.
    INT RunDialog(WORD id, DLGPROC proc, const std::function<void(HWND)>& look)
    {
        // The step is set before DialogBox because that call blocks; it then fires from inside the
        // dialog's message loop.
        test_host_.At(200, [&] {
            const HWND dialog = win16::user::testing::InnermostDialog();
            // A failed ASSERT leaves just this lambda, so look is not called and the dialog is not
            // ended. The caller therefore has to check for itself that look ran.
            ASSERT_NE(dialog, 0);
            // Showing and updating make the dialog paint at once, so a picture taken in look has
            // its content.
            ShowWindow(dialog, SW_SHOWNORMAL);
            UpdateWindow(dialog);
            look(dialog);
            EndDialog(dialog, 0);
        });
        // A message so that the loop looks at the ended dialog.
        test_host_.At(300, [] {});
        try {
            return DialogBox(started_.instance, MAKEINTRESOURCE(id), 0, proc);
        } catch (const win16::host::RunEnded&) {
            return -2;
        }
    }

    tobr::testing::TestHost test_host_;
};

// Gives the text as it appears on screen: an "&" is skipped and the character after it kept, so
// "&OK" becomes "OK" and "A && B" becomes "A & B". An "&" at the very end has nothing to mark and
// stays.
std::string VisibleText(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

// Window rectangles are in screen coordinates. Both corners are moved to the dialog's client area,
// so that the result can be compared with its client rectangle and with other controls.
RECT RectInDialog(HWND dialog, HWND control)
{
    RECT r;
    GetWindowRect(control, &r);
    POINT tl{r.left, r.top};
    POINT br{r.right, r.bottom};
    ScreenToClient(dialog, &tl);
    ScreenToClient(dialog, &br);
    return RECT{tl.x, tl.y, br.x, br.y};
}

// The room a control's text has, and whether it wraps.
struct TextRoom {
    int width = 0;
    int height = 0;
    bool wraps = false;
};

// Starts from the whole client area and takes off what the control draws beside its text. Classes
// other than STATIC and BUTTON keep the full area and count as one line.
TextRoom RoomOf(HWND control, const std::string& class_name)
{
    RECT client;
    GetClientRect(control, &client);
    const DWORD style = static_cast<DWORD>(GetWindowLong(control, GWL_STYLE));
    TextRoom room{client.right, client.bottom, false};
    if (class_name == "STATIC") {
        // The low four bits hold the kind of static control. SS_LEFT, SS_CENTER and SS_RIGHT are 0
        // to 2 and wrap their text; the higher kinds are treated as not wrapping.
        room.wraps = (style & 0x0F) <= SS_RIGHT;
    } else if (class_name == "BUTTON") {
        const DWORD kind = style & 0x0F;
        // The box itself and a gap of 4 pixels come off the width.
        if (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX)
            room.width -= win16::user::classic::kCheckBoxSize + 4;
        else if (kind == BS_GROUPBOX)
            room.width -= 16;
        else
            room.width -= 6;  // the push button's frame and bevel
    }
    return room;
}

// Checks each control in turn: it lies inside the dialog, it overlaps no control seen before it,
// and its text fits. Failures are reported per control and do not stop the loop.
void ExpectTidy(HWND dialog, size_t count)
{
    const std::vector<win16::user::testing::ControlView> controls = win16::user::testing::ControlsOf(dialog);
    EXPECT_EQ(controls.size(), count);
    std::vector<std::pair<int, RECT>> placed;
    for (const auto& view : controls) {
        const auto* control = &view;
        const int id = view.id;
        const RECT r = RectInDialog(dialog, control->hwnd);
        RECT client;
        GetClientRect(dialog, &client);
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom)
            << "control " << id << " leaves the dialog";
        const DWORD style = static_cast<DWORD>(GetWindowLong(control->hwnd, GWL_STYLE));
        // A group box is drawn around other controls and would overlap them by design, so it is
        // left out of the overlap check. Its position and its text are still checked.
        const bool group_box = control->class_name == "BUTTON" && (style & 0x0F) == BS_GROUPBOX;
        if (!group_box) {
            for (const auto& [other, rect] : placed) {
                RECT overlap;
                // Rectangles that merely touch do not count, since IntersectRect reports an
                // overlap only when the shared area is not empty.
                EXPECT_FALSE(IntersectRect(&overlap, &r, &rect)) << "controls " << id << " and " << other << " overlap";
            }
            placed.emplace_back(id, r);
        }
        const std::string text = VisibleText(control->text);
        if (text.empty())
            continue;
        const TextRoom room = RoomOf(control->hwnd, control->class_name);
        const HDC hdc = GetDC(control->hwnd);
        // A fresh device context has the system's default font, so the control's own font is
        // selected for the measurement, and the old one is put back before the context is
        // released.
        const HGDIOBJ old = SelectObject(hdc, static_cast<HFONT>(SendMessage(control->hwnd, WM_GETFONT, 0, 0)));
        // For wrapping text the width is the limit at which lines break, and DrawText extends the
        // height. For a single line it starts at 0 and grows to the width needed.
        RECT need{0, 0, static_cast<INT>(room.wraps ? room.width : 0), 0};
        // DT_NOPREFIX is needed because VisibleText has already dealt with the "&" marks; a
        // remaining "&" is a real character and has to be measured.
        DrawText(hdc, text.c_str(), -1, &need, DT_CALCRECT | DT_NOPREFIX | (room.wraps ? DT_WORDBREAK : DT_SINGLELINE));
        SelectObject(hdc, old);
        ReleaseDC(control->hwnd, hdc);
        EXPECT_LE(need.right, room.width) << "control " << id << " \"" << text << "\" is cut at the side";
        EXPECT_LE(need.bottom, room.height) << "control " << id << " \"" << text << "\" is cut at the bottom";
    }
}

struct ModuleDialog {
    WORD id;
    DLGPROC proc;
    // The exact number of controls expected, so a control added to or lost from the template fails
    // the test until this number is changed too.
    size_t controls;
};

TEST_F(ModuleDialogTest, EachDialogShowsItsTextsInsideTidyControls)
{
    const ModuleDialog dialogs[] = {
        {IDD_CHANGEPASSWORD, DLGCHANGEPASSWORD, 9},
        {IDD_GETPASSWORD, DLGGETPASSWORD, 6},
        {IDD_INVALIDPASSWORD, DLGINVALIDPASSWORD, 3},
        {IDD_CONFIGURE, SCREENSAVERCONFIGUREDIALOG, 12},
    };
    ForEachRow(dialogs, [&](const ModuleDialog& d) {
        SCOPED_TRACE("dialog " + std::to_string(d.id));
        // Set inside the callback, because the checks there would pass unnoticed if the dialog
        // never came up.
        bool looked = false;
        RunDialog(d.id, d.proc, [&](HWND dialog) {
            looked = true;
            ExpectTidy(dialog, d.controls);
            // The reference picture is found by the dialog's numeric ID, so a changed ID needs its
            // picture renamed as well.
            tobr::testing::ExpectMatchesReference(tobr::testing::WindowPicture(dialog),
                                                  "docs/dialogs/dialog-" + std::to_string(d.id) + ".png");
        });
        EXPECT_TRUE(looked);
    });
}

}  // namespace
