// The settings (/c, and the Desktop's, --control-panel) on a compositor: each dialog a window of the
// compositor with the program's app id, its caption as title and its owner as parent, showing only
// itself; German letters typed into the password dialog, a click on OK, the compositor's close as
// the system menu's Close, its active window as the platform's, its move by the caption with the
// platform following, and the system menu as a popup that a click elsewhere takes down.
#include <cstdlib>
#include <filesystem>

#include "graphic.h"
#include "password/scrambler.h"
#include "plugged_pointer.h"
#include "saver_on_wayland.h"
#include "shell/saver_state.h"
#include "sway_tree.h"
#include "win16/host/headless/png_file.h"
#include "x11/dialog_layout.h"
#include "x11/polling.h"

namespace tobr::testing {
namespace {

using namespace std::chrono_literals;

constexpr int kConfigureExitCode = 1;
constexpr char kSettingsTitle[] = "Glimmerhaus: Tobrinel";
constexpr char kPasswordTitle[] = "\xC3\x84nderung des Kennwortes";  // UTF-8
constexpr COLORREF kMenuWhite = 0x00FFFFFF;
constexpr COLORREF kInactiveCaption = 0x00FFFFFF;

class SettingsOnWayland : public SaverOnWayland {
protected:
    void TearDown() override
    {
        settings_.reset();
        pointer_.reset();
        SaverOnWayland::TearDown();
    }

    // sway with one output and a pointer plugged in; the settings without --display, beside an X
    // display (XWayland's) that does not answer: the compositor is chosen.
    void StartSettings()
    {
        StartSway(1);
        pointer_ = std::make_unique<PluggedPointer>(compositor_->Socket());
        settings_ = StartProgram({"/c"}, ":4242", "settings");
    }

    std::vector<SwayView> Views() const
    {
        if (compositor_->Run({"swaymsg", "-t", "get_tree"}) != 0)
            return {};
        return ViewsOf(ReadFile(compositor_->Folder() + "/swaymsg.log"));
    }

    // The window of that title once the compositor shows it.
    std::optional<SwayView> WaitForView(const std::string& title) const
    {
        std::optional<SwayView> found;
        Eventually(
            [&] {
                for (const SwayView& view : Views())
                    if (view.name == title && view.visible)
                        found = view;
                return found.has_value();
            },
            kShownWithin);
        return found;
    }

    size_t CountViews() const { return Views().size(); }

    void Sway(const std::vector<std::string>& command) const
    {
        std::vector<std::string> swaymsg = {"swaymsg"};
        swaymsg.insert(swaymsg.end(), command.begin(), command.end());
        ASSERT_EQ(compositor_->Run(swaymsg), 0) << ReadFile(compositor_->Folder() + "/swaymsg.log");
    }

    // The compositor's cursor at a point of the outputs' layout.
    void PointerAt(POINT at) const { Sway({"seat", "-", "cursor", "set", std::to_string(at.x), std::to_string(at.y)}); }

    void Type(const std::vector<std::string>& keys) const
    {
        std::vector<std::string> wtype = {"wtype", "-s", "300"};
        wtype.insert(wtype.end(), keys.begin(), keys.end());
        ASSERT_EQ(compositor_->Run(wtype), 0);
    }

    std::optional<int> ExitStatus() const { return settings_->WaitForExit(kExitsWithin); }
    std::string Ini() const { return ReadFile(dir_->Path() + "/control.ini"); }

    std::unique_ptr<PluggedPointer> pointer_;
    std::unique_ptr<ChildProcess> settings_;
};

POINT OriginOf(const SwayView& view) { return POINT{view.rect.left, view.rect.top}; }

size_t CountOutside(const win16::Surface& shot, const RECT& rect, COLORREF colour)
{
    size_t count = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            count += shot.At(x, y) == colour && (x < rect.left || x >= rect.right || y < rect.top || y >= rect.bottom);
    return count;
}

TEST_F(SettingsOnWayland, TheSettingsAreAWindowWithAppIdAndTitleAndAClickOnOkWritesThem)
{
    const DialogLayout layout = LayoutOfDialog(IDD_CONFIGURE);
    StartSettings();
    const std::optional<SwayView> settings = WaitForView(kSettingsTitle);
    ASSERT_TRUE(settings.has_value()) << SaidBy("settings");
    EXPECT_EQ(settings->app_id, "tobrinel");
    // The dialog's own size, whatever the compositor would have made of a window.
    EXPECT_EQ(settings->rect.right - settings->rect.left, layout.width);
    EXPECT_EQ(settings->rect.bottom - settings->rect.top, layout.height);
    EXPECT_TRUE(settings->focused);

    PointerAt(layout.CentreOf(IDOK, OriginOf(*settings)));
    ASSERT_EQ(compositor_->Run({"wlrctl", "pointer", "click", "left"}), 0);
    EXPECT_EQ(ExitStatus(), kConfigureExitCode) << SaidBy("settings");
    const std::string ini = Ini();
    EXPECT_NE(ini.find("[ScreenSaver.Tobrinel]"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Speed="), std::string::npos) << ini;
    EXPECT_NE(ini.find("PWProtected=0"), std::string::npos) << ini;
    EXPECT_EQ(SaidBy("settings"), "");
}

TEST_F(SettingsOnWayland, TheDesktopSettingsAreAWindowOfTheCompositorToo)
{
    StartSway(1);
    settings_ = StartProgram({"--control-panel"}, ":4242", "settings");
    const std::optional<SwayView> desktop = WaitForView("Desktop");
    ASSERT_TRUE(desktop.has_value()) << SaidBy("settings");
    EXPECT_EQ(desktop->app_id, "tobrinel");
    Sway({"kill"});
    EXPECT_EQ(ExitStatus(), 0) << "not cancelled; " << SaidBy("settings");
}

TEST_F(SettingsOnWayland, ThePasswordDialogIsAChildOfTheSettingsAndTakesGermanLetters)
{
    StartSettings();
    ASSERT_TRUE(WaitForView(kSettingsTitle).has_value()) << SaidBy("settings");
    // Over a fullscreen window sway shows a new window only when it is that window's child.
    Sway({"[title=\"" + std::string(kSettingsTitle) + "\"]", "fullscreen", "enable"});
    // "Kenn&wortschutz", then "&Kennwort einstellen...".
    Type({"-M", "alt", "w", "-m", "alt", "-M", "alt", "k", "-m", "alt"});
    const std::optional<SwayView> password = WaitForView(kPasswordTitle);
    ASSERT_TRUE(password.has_value()) << "not shown over its fullscreen owner; " << SaidBy("settings");
    EXPECT_EQ(password->app_id, "tobrinel");
    EXPECT_EQ(CountViews(), 2u);
    Sway({"[title=\"" + std::string(kSettingsTitle) + "\"]", "fullscreen", "disable"});

    // "ä" as a letter of its own and through the dead key, new password and its confirmation.
    Type({"\xC3\xA4", "-k", "Tab", "-k", "dead_diaeresis", "a", "-k", "Return"});
    EXPECT_TRUE(Eventually([&] { return CountViews() == 1; }, kShownWithin)) << "the dialog is still open";
    // The compositor's close of the settings is their Close: the settings are cancelled.
    Sway({"kill"});
    EXPECT_EQ(ExitStatus(), kConfigureExitCode) << SaidBy("settings");
    char szExpected[] = "\xE4";
    EncodePassword(szExpected);
    const std::string ini = Ini();
    EXPECT_NE(ini.find(std::string("Password=") + szExpected + "\r\n"), std::string::npos) << ini;
    EXPECT_EQ(ini.find("[ScreenSaver.Tobrinel]"), std::string::npos) << "the settings were not cancelled";
}

TEST_F(SettingsOnWayland, TheOwnerShowsNothingOfItsDialogAndTheCompositorsCloseLeavesItOpen)
{
    StartSettings();
    ASSERT_TRUE(WaitForView(kSettingsTitle).has_value()) << SaidBy("settings");
    Type({"-M", "alt", "w", "-m", "alt", "-M", "alt", "k", "-m", "alt"});
    const std::optional<SwayView> password = WaitForView(kPasswordTitle);
    ASSERT_TRUE(password.has_value()) << SaidBy("settings");
    // The dialog's active caption shows where the compositor put the dialog, and nowhere in its
    // owner, which the compositor shows elsewhere.
    EXPECT_TRUE(Eventually(
        [&] {
            const win16::Surface shot = compositor_->Screenshot();
            const size_t outside = CountOutside(shot, password->rect, kCaption);
            return outside == 0 && CountColour(shot, kCaption) > 1000;
        },
        kShownWithin))
        << "the dialog shows in its owner too";
    if (const char* folder = std::getenv("TOBR_DESKTOP_SNAPSHOTS"))
        win16::host::WritePng(compositor_->Screenshot(), std::string(folder) + "/settings-on-sway.png");
    Sway({"[title=\"" + std::string(kSettingsTitle) + "\"]", "kill"});
    EXPECT_FALSE(settings_->WaitForExit(1s).has_value()) << SaidBy("settings");
    EXPECT_EQ(CountViews(), 2u);
    // Cancelled, the dialog gives the settings back, and then the close ends them.
    Type({"-k", "Escape"});
    ASSERT_TRUE(Eventually([&] { return CountViews() == 1; }, kShownWithin));
    Sway({"kill"});
    EXPECT_EQ(ExitStatus(), kConfigureExitCode) << SaidBy("settings");
    EXPECT_FALSE(std::filesystem::exists(dir_->Path() + "/control.ini")) << Ini();
}

TEST_F(SettingsOnWayland, FocusTakenByAnotherProgramDeactivatesTheSettingsAndGivenBackActivatesThem)
{
    const DialogLayout layout = LayoutOfDialog(IDD_CONFIGURE);
    StartSettings();
    ASSERT_TRUE(WaitForView(kSettingsTitle).has_value()) << SaidBy("settings");
    const std::string ours = "[pid=" + std::to_string(settings_->Pid()) + "]";
    Sway({ours, "move", "position", "0", "0"});
    const auto caption_colour = [&] {
        const win16::Surface shot = compositor_->Screenshot();
        return shot.pixels.empty() ? COLORREF{1} : shot.At(layout.caption.x, layout.caption.y);
    };
    EXPECT_TRUE(Eventually([&] { return caption_colour() == kCaption; }, kShownWithin));

    // Another program's window takes the keyboard: a second settings, which the compositor puts
    // elsewhere.
    const auto other = StartProgram({"/c"}, ":4242", "other");
    EXPECT_TRUE(Eventually([&] { return CountViews() == 2; }, kShownWithin)) << SaidBy("other");
    EXPECT_TRUE(Eventually([&] { return caption_colour() == kInactiveCaption; }, kShownWithin));
    Sway({ours, "focus"});
    EXPECT_TRUE(Eventually([&] { return caption_colour() == kCaption; }, kShownWithin));
}

TEST_F(SettingsOnWayland, DraggingTheCaptionIsTheCompositorsMoveAndOkIsThenWhereItShows)
{
    const DialogLayout layout = LayoutOfDialog(IDD_CONFIGURE);
    StartSettings();
    const std::optional<SwayView> before = WaitForView(kSettingsTitle);
    ASSERT_TRUE(before.has_value()) << SaidBy("settings");
    const POINT grip{static_cast<INT>(before->rect.left + layout.caption.x),
                     static_cast<INT>(before->rect.top + layout.caption.y)};
    PointerAt(grip);
    // The compositor's cursor pressed and released, moved in between as a hand moves a mouse: the
    // compositor drags the window once the program has handed the press on, a moment after it
    // came, long before the next program of the tree has started.
    Sway({"seat", "-", "cursor", "press", "button1"});
    ASSERT_EQ(compositor_->Run({"wlrctl", "pointer", "move", "-150", "100"}), 0);
    Sway({"seat", "-", "cursor", "release", "button1"});
    const std::optional<SwayView> after = WaitForView(kSettingsTitle);
    ASSERT_TRUE(after.has_value()) << SaidBy("settings");
    EXPECT_EQ(after->rect.left, before->rect.left - 150);
    EXPECT_EQ(after->rect.top, before->rect.top + 100);

    PointerAt(layout.CentreOf(IDOK, OriginOf(*after)));
    ASSERT_EQ(compositor_->Run({"wlrctl", "pointer", "click", "left"}), 0);
    EXPECT_EQ(ExitStatus(), kConfigureExitCode) << SaidBy("settings");
    EXPECT_NE(Ini().find("Speed="), std::string::npos) << Ini();
}

TEST_F(SettingsOnWayland, TheSystemMenuIsAPopupThatAClickOnTheDesktopTakesDown)
{
    const DialogLayout layout = LayoutOfDialog(IDD_CONFIGURE);
    StartSettings();
    const std::optional<SwayView> settings = WaitForView(kSettingsTitle);
    ASSERT_TRUE(settings.has_value()) << SaidBy("settings");
    // The menu drops down under its box, white where the dialog is grey (inside its frame, which
    // turns white with the dialog inactive).
    const RECT under_box{static_cast<INT>(settings->rect.left + 8),
                         static_cast<INT>(settings->rect.top + 2 * layout.menu_box.y),
                         static_cast<INT>(settings->rect.left + 80), static_cast<INT>(settings->rect.top + 100)};
    const auto white_under_box = [&] {
        const win16::Surface shot = compositor_->Screenshot();
        size_t count = 0;
        for (int y = under_box.top; y < under_box.bottom; ++y)
            for (int x = under_box.left; x < under_box.right; ++x)
                count += shot.At(x, y) == kMenuWhite ? 1 : 0;
        return count;
    };
    const size_t without_menu = white_under_box();
    PointerAt(POINT{static_cast<INT>(settings->rect.left + layout.menu_box.x),
                    static_cast<INT>(settings->rect.top + layout.menu_box.y)});
    ASSERT_EQ(compositor_->Run({"wlrctl", "pointer", "click", "left"}), 0);
    ASSERT_TRUE(Eventually([&] { return white_under_box() > without_menu + 1000; }, kShownWithin))
        << "no menu; " << SaidBy("settings");
    EXPECT_EQ(CountViews(), 1u) << "the menu is no window of the compositor's";

    PointerAt(POINT{5, 5});
    ASSERT_EQ(compositor_->Run({"wlrctl", "pointer", "click", "left"}), 0);
    EXPECT_TRUE(Eventually([&] { return white_under_box() == without_menu; }, kShownWithin)) << "the menu stayed";
    EXPECT_TRUE(settings_->Running()) << SaidBy("settings");
    // The menu's loop has ended: a click on OK is OK's.
    PointerAt(layout.CentreOf(IDOK, OriginOf(*settings)));
    ASSERT_EQ(compositor_->Run({"wlrctl", "pointer", "click", "left"}), 0);
    EXPECT_EQ(ExitStatus(), kConfigureExitCode) << SaidBy("settings");
    EXPECT_NE(Ini().find("Speed="), std::string::npos) << Ini();
}

}  // namespace
}  // namespace tobr::testing
