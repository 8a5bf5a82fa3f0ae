// The module's four dialog templates on the platform, run with the module's own procedures: every
// text fits its control, no two controls overlap, the dialog is as large as on the platform's
// 8-point screen font, and each looks as the reviewed picture in docs/dialogs shows it, whatever
// face the machine's fontconfig prefers.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "graphic.h"
#include "password/change_password.h"
#include "password/password_prompt.h"
#include "shell/entry.h"
#include "support/font_configs.h"
#include "support/module_fixture.h"
#include "support/temp_dir.h"
#include "support/reference_picture.h"
#include "support/test_host.h"
#include "win16/gdi/screen.h"
#include "win16/host/run_end.h"
#include "win16/user/classic_painter.h"
#include "win16/user/dialogs/dialog_testing.h"

namespace {

// Runs dialogs modally with callbacks queued on a test host. The host has to be installed before
// RunDialog is called, since its callbacks are what inspects and ends the dialog.
class ModuleDialogTest : public ModuleTest {
protected:
    void SetUp() override
    {
        ModuleTest::SetUp();
        win16::host::Install(&test_host_);
    }

    // Runs a dialog and calls look while it is up; the dialog is then ended with 0.
    INT RunDialog(WORD id, DLGPROC proc, const std::function<void(HWND)>& look)
    {
        // Queued before DialogBox, which does not return while the dialog is up. A failed
        // ASSERT_NE leaves this lambda alone, not the test, and then look is not called.
        test_host_.At(200, [&] {
            const HWND dialog = win16::user::testing::InnermostDialog();
            ASSERT_NE(dialog, 0);
            // Shown and painted at once, so look finds a finished picture instead of one still
            // waiting for its paint message.
            ShowWindow(dialog, SW_SHOWNORMAL);
            UpdateWindow(dialog);
            look(dialog);
            EndDialog(dialog, 0);
        });
        // A message so that the loop looks at the ended dialog.
        test_host_.At(300, [] {});
        const INT result = DialogBox(started_.instance, MAKEINTRESOURCE(id), 0, proc);
        return win16::host::EndOfRun() ? -2 : result;
    }

    tobr::testing::TestHost test_host_;
};

// The text as the control draws it, without the marks for underlined letters: "&Ja" becomes "Ja"
// and "A && B" becomes "A & B". An & at the very end has nothing to mark and is kept.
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

// The control's rectangle in the dialog's client coordinates, where it can be compared with the
// client area, which starts at 0,0. ScreenToClient converts a point, so the two corners go through
// it one by one.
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

// Takes the client area and subtracts the width a button spends on its own drawing. The height is
// left whole, and a class other than STATIC or BUTTON gets its full width on one line.
TextRoom RoomOf(HWND control, const std::string& class_name)
{
    RECT client;
    GetClientRect(control, &client);
    const DWORD style = static_cast<DWORD>(GetWindowLong(control, GWL_STYLE));
    TextRoom room{client.right, client.bottom, false};
    if (class_name == "STATIC") {
        // The low four bits hold the kind of static. SS_LEFT, SS_CENTER and SS_RIGHT are 0, 1 and
        // 2, and these break their text into lines.
        room.wraps = (style & 0x0F) <= SS_RIGHT;
    } else if (class_name == "BUTTON") {
        // In a control 100 pixels wide, a group box leaves 84 for its text and a push button 94.
        const DWORD kind = style & 0x0F;
        if (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX)
            room.width -= win16::user::classic::kCheckBoxSize + 4;
        else if (kind == BS_GROUPBOX)
            room.width -= 16;
        else
            room.width -= 6;  // the push button's frame and bevel
    }
    return room;
}

// Where the text's glyphs put ink when drawn unclipped in its room, relative to the room: a glyph
// that reaches past the advances a line is measured by shows up here.
RECT InkOf(HFONT font, const std::string& text, const TextRoom& room, UINT format)
{
    // A border on each side catches ink that leaves the room: a room 100 wide gets a bitmap 116
    // wide. Ink reaching beyond the border is cut off there but still counts as outside.
    constexpr int kMargin = 8;
    const int width = room.width + 2 * kMargin;
    const int height = room.height + 2 * kMargin;
    const HDC dc = CreateCompatibleDC(0);
    const HBITMAP bitmap = CreateBitmap(width, height, 1, 32, nullptr);
    const HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
    const HGDIOBJ old_font = SelectObject(dc, font);
    PatBlt(dc, 0, 0, width, height, WHITENESS);
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    RECT area{kMargin, kMargin, static_cast<INT>(kMargin + room.width), static_cast<INT>(kMargin + room.height)};
    DrawText(dc, text.c_str(), -1, &area, format | DT_NOCLIP);
    // Starts inside out, with left at the far edge and right at 0, so the first inked pixel sets
    // all four sides. A text without ink leaves it so, and ExpectTidy's bounds accept that.
    RECT ink{static_cast<INT>(width), static_cast<INT>(height), 0, 0};
    // A pixel that is not pure white counts, so the pale edge of a smoothed glyph does too. Right
    // and bottom are one past the last inked pixel, as in other RECTs.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (GetPixel(dc, x, y) != RGB(255, 255, 255))
                ink = RECT{std::min<INT>(ink.left, x), std::min<INT>(ink.top, y), std::max<INT>(ink.right, x + 1),
                           std::max<INT>(ink.bottom, y + 1)};
    // The old objects go back first, because GDI does not delete a bitmap properly while a DC has
    // it selected. The font is the caller's and is not deleted.
    SelectObject(dc, old_font);
    SelectObject(dc, old_bitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    // Back to the room's own origin: ink found at bitmap column 7 becomes -1, one pixel left of
    // the room.
    OffsetRect(&ink, -kMargin, -kMargin);
    return ink;
}

// Checks a dialog that is on the screen, so it has to be called from look. Failures do not stop
// it, and one run reports each control that is out of place or too small.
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
        // A group box is drawn around other controls and covers them by design, so it is neither
        // tested for overlap nor added to placed.
        const bool group_box = control->class_name == "BUTTON" && (style & 0x0F) == BS_GROUPBOX;
        if (!group_box) {
            // Comparing with the controls placed so far tests each pair once. Neighbours that
            // share an edge, such as 0 to 10 and 10 to 20, have an empty intersection and pass.
            for (const auto& [other, rect] : placed) {
                RECT overlap;
                EXPECT_FALSE(IntersectRect(&overlap, &r, &rect)) << "controls " << id << " and " << other << " overlap";
            }
            placed.emplace_back(id, r);
        }
        const std::string text = VisibleText(control->text);
        if (text.empty())
            continue;
        const TextRoom room = RoomOf(control->hwnd, control->class_name);
        const HDC hdc = GetDC(control->hwnd);
        const HFONT font = static_cast<HFONT>(SendMessage(control->hwnd, WM_GETFONT, 0, 0));
        const HGDIOBJ old = SelectObject(hdc, font);
        // VisibleText has already taken out the marks; without DT_NOPREFIX, an & that belongs to
        // the text would be read as a mark again.
        const UINT format = DT_NOPREFIX | (room.wraps ? DT_WORDBREAK : DT_SINGLELINE);
        // DT_CALCRECT keeps the width given for wrapped text and grows the height, while a single
        // line widens the rectangle to what it needs. So the first starts from the room's width
        // and the second from 0.
        RECT need{0, 0, static_cast<INT>(room.wraps ? room.width : 0), 0};
        DrawText(hdc, text.c_str(), -1, &need, DT_CALCRECT | format);
        // Drawn with the same font and format as the measurement, so the lines break at the same
        // places.
        const RECT ink = InkOf(font, text, room, format);
        SelectObject(hdc, old);
        ReleaseDC(control->hwnd, hdc);
        EXPECT_LE(need.right, room.width) << "control " << id << " \"" << text << "\" is cut at the side";
        EXPECT_LE(need.bottom, room.height) << "control " << id << " \"" << text << "\" is cut at the bottom";
        // The measured size adds up advances, so a slanted last letter can fit by measure and
        // still ink past the edge.
        EXPECT_TRUE(ink.left >= 0 && ink.top >= 0 && ink.right <= room.width && ink.bottom <= room.height)
            << "control " << id << " \"" << text << "\" inks " << ink.left << "," << ink.top << " to " << ink.right
            << "," << ink.bottom << " of " << room.width << " x " << room.height;
    }
}

// One row of the test below; controls is the number of child controls that ExpectTidy demands.
struct ModuleDialog {
    WORD id;
    DLGPROC proc;
    size_t controls;
    int width, height;  // the template's, in dialog units
};

TEST_F(ModuleDialogTest, EachDialogShowsItsTextsInsideTidyControls)
{
    const ModuleDialog dialogs[] = {
        {IDD_CHANGEPASSWORD, DLGCHANGEPASSWORD, 9, 174, 79},
        {IDD_GETPASSWORD, DLGGETPASSWORD, 6, 170, 96},
        {IDD_INVALIDPASSWORD, DLGINVALIDPASSWORD, 3, 174, 79},
        {IDD_CONFIGURE, SCREENSAVERCONFIGUREDIALOG, 12, 199, 127},
    };
    ForEachRow(dialogs, [&](const ModuleDialog& d) {
        SCOPED_TRACE("dialog " + std::to_string(d.id));
        // Set inside the callback: without it, a dialog that did not come up would pass with
        // nothing inspected.
        bool looked = false;
        RunDialog(d.id, d.proc, [&](HWND dialog) {
            looked = true;
            ExpectTidy(dialog, d.controls);
            // The 8-point screen font's base units: 6 x 13 pixels.
            RECT client;
            GetClientRect(dialog, &client);
            // Four horizontal units make one base width and eight vertical units one base height,
            // rounded down: 174 x 79 units give 261 x 128 pixels.
            EXPECT_EQ(client.right, d.width * 6 / 4);
            EXPECT_EQ(client.bottom, d.height * 13 / 8);
            tobr::testing::ExpectMatchesReference(tobr::testing::WindowPicture(dialog),
                                                  "docs/dialogs/dialog-" + std::to_string(d.id) + ".png");
        });
        EXPECT_TRUE(looked);
    });
}

// The test above again, in a process of its own on a machine whose fontconfig prefers Nimbus Sans.
TEST(ModuleDialogFaces, EachDialogLooksTheSameWhenFontconfigPrefersAnotherFace)
{
    // Holds the font configuration the child process reads, so it has to outlive the pclose below.
    const tobr::testing::TempDir folder("dialog-faces");
    const std::string config = tobr::testing::WriteNimbusFontConfig(folder.Path());
    // The child is this same executable, found through /proc/self/exe. The filter has to match the
    // name of the test above, and must not take in this test, or the child would start further
    // children.
    const std::string command = "env -u TOBR_ACCEPT_PICTURES FONTCONFIG_FILE='" + config + "' '" +
                                std::filesystem::read_symlink("/proc/self/exe").string() +
                                "' --gtest_filter=ModuleDialogTest.EachDialogShowsItsTextsInsideTidyControls 2>&1";
    FILE* run = popen(command.c_str(), "r");
    ASSERT_NE(run, nullptr);
    std::string output;
    char buffer[4096];
    // Reading to the end keeps the child from blocking on a full pipe, and its output is shown if
    // it fails.
    for (size_t got; (got = fread(buffer, 1, sizeof buffer, run)) > 0;)
        output.append(buffer, got);
    EXPECT_EQ(pclose(run), 0) << output;
}

}  // namespace
