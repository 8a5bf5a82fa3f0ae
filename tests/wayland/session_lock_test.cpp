// The saver on a compositor with the session lock: the session locked on every output for as long
// as the saver runs, given back only by a saver that ends normally (the right password), kept
// locked when the saver is killed and taken over by the next one; the outputs followed; a lock
// held elsewhere, a second saver and a compositor that goes each ending the run clearly.
#include <signal.h>

#include "password/scrambler.h"
#include "saver_on_wayland.h"
#include "shell/saver_state.h"
#include "x11/polling.h"

namespace tobr::testing {
namespace {

using namespace std::chrono_literals;

constexpr char kUnprotected[] = "[ScreenSaver.Tobrinel]\r\nSpeed=1\r\nClear=1\r\n";

std::string Protected(const char* password)
{
    char szEncoded[PASSWORD_BUFFER_SIZE];
    lstrcpy(szEncoded, password);
    EncodePassword(szEncoded);
    return std::string("[ScreenSaver]\r\nPassword=") + szEncoded +
           "\r\n[ScreenSaver.Tobrinel]\r\nSpeed=1\r\nClear=1\r\nPWProtected=1\r\n";
}

using SessionLock = SaverOnWayland;

TEST_F(SessionLock, TheSaverCoversEveryOutputAndAKeyGivesTheDesktopBack)
{
    StartSway(2);
    WriteControlIni(kUnprotected);
    const auto saver = StartSaver();
    ASSERT_TRUE(Eventually([&] { return ShowsTheSaver(); }, kShownWithin)) << SaidBy();
    EXPECT_TRUE(saver->Running());

    const std::optional<int> status = RepeatUntilItEnds(*saver, {"wtype", "-s", "300", "-k", "space"});
    ASSERT_EQ(status, 0) << SaidBy();
    EXPECT_EQ(SaidBy(), "");
    EXPECT_TRUE(Eventually([&] { return ShowsTheDesktop(); }, kShownWithin));
}

TEST_F(SessionLock, AWrongPasswordKeepsTheLockAndTheRightOneEndsIt)
{
    StartSway(1);
    WriteControlIni(Protected("geheim"));
    const auto saver = StartSaver();
    ASSERT_TRUE(Eventually([&] { return ShowsTheSaver(); }, kShownWithin)) << SaidBy();

    ASSERT_TRUE(OpenPrompt()) << SaidBy();
    TypeLine("falsch");
    // The mismatch notice, then back to the saver.
    compositor_->Run({"wtype", "-s", "300", "-k", "Return"});
    EXPECT_FALSE(saver->WaitForExit(1s).has_value()) << SaidBy();
    EXPECT_TRUE(Eventually([&] { return ShowsTheSaver(); }, kShownWithin));

    ASSERT_TRUE(OpenPrompt()) << SaidBy();
    TypeLine("geheim");
    EXPECT_EQ(saver->WaitForExit(kExitsWithin), 0) << SaidBy();
    EXPECT_TRUE(Eventually([&] { return ShowsTheDesktop(); }, kShownWithin));
}

TEST_F(SessionLock, GermanLettersAndDeadKeysTypeTheirCharacters)
{
    StartSway(1);
    WriteControlIni(Protected("B\xE4r"));  // Windows-1252
    // Each wtype brings a keymap of its own with the letters it types.
    const std::vector<std::string> typings[] = {
        {"wtype", "-s", "300", "B\xC3\xA4r", "-k", "Return"},
        {"wtype", "-s", "300", "B", "-k", "dead_diaeresis", "ar", "-k", "Return"},
    };
    for (const auto& typing : typings) {
        SCOPED_TRACE(typing[4]);
        const auto saver = StartSaver();
        ASSERT_TRUE(Eventually([&] { return ShowsTheSaver(); }, kShownWithin)) << SaidBy();
        ASSERT_TRUE(OpenPrompt()) << SaidBy();
        compositor_->Run(typing);
        EXPECT_EQ(saver->WaitForExit(kExitsWithin), 0) << "the password did not match: " << SaidBy();
    }
}

TEST_F(SessionLock, AHeldKeyRepeatsAtTheCompositorsRate)
{
    StartSway(1, {"input type:keyboard repeat_delay 200", "input type:keyboard repeat_rate 4"});
    WriteControlIni(Protected("aaaaa"));
    const auto saver = StartSaver();
    ASSERT_TRUE(Eventually([&] { return ShowsTheSaver(); }, kShownWithin)) << SaidBy();
    ASSERT_TRUE(OpenPrompt()) << SaidBy();
    // Down for 1.1 s: the press, then repeats at 200, 450, 700 and 950 ms.
    compositor_->Run({"wtype", "-s", "300", "-P", "a", "-s", "1100", "-p", "a", "-k", "Return"});
    EXPECT_EQ(saver->WaitForExit(kExitsWithin), 0) << "not five a's: " << SaidBy();
}

TEST_F(SessionLock, AKilledSaverLeavesTheSessionLockedAndTheNextOneTakesItOver)
{
    StartSway(1);
    WriteControlIni(Protected("geheim"));
    for (const int signal : {SIGKILL, SIGTERM}) {
        SCOPED_TRACE(signal == SIGKILL ? "SIGKILL" : "SIGTERM");
        auto first = StartSaver("first");
        ASSERT_TRUE(Eventually([&] { return ShowsTheSaver(); }, kShownWithin)) << SaidBy("first");
        first->Signal(signal);
        EXPECT_FALSE(first->WaitForExit(kExitsWithin).has_value()) << "ended by the signal, not by itself";
        first.reset();
        // The compositor keeps the session locked, its own colour over everything.
        const win16::Surface shot = compositor_->Screenshot();
        EXPECT_EQ(CountColour(shot, kDesktop), 0u);

        const auto next = StartSaver("next");
        ASSERT_TRUE(Eventually([&] { return ShowsTheSaver(); }, kShownWithin)) << SaidBy("next");
        ASSERT_TRUE(OpenPrompt()) << SaidBy("next");
        TypeLine("geheim");
        EXPECT_EQ(next->WaitForExit(kExitsWithin), 0) << SaidBy("next");
        EXPECT_TRUE(Eventually([&] { return ShowsTheDesktop(); }, kShownWithin));
    }
}

TEST_F(SessionLock, APointerArrivingIsWhereItRestsAndOnlyAMoveEndsTheSaver)
{
    StartSway(1);
    WriteControlIni(kUnprotected);
    const auto saver = StartSaver();
    ASSERT_TRUE(Eventually([&] { return ShowsTheSaver(); }, kShownWithin)) << SaidBy();
    // Each wlrctl brings a pointer of its own, which arrives where sway's cursor rests.
    ASSERT_EQ(compositor_->Run({"wlrctl", "pointer", "move", "1", "1"}), 0);
    EXPECT_FALSE(saver->WaitForExit(1s).has_value()) << "the arrival ended the saver: " << SaidBy();
    const std::optional<int> status = RepeatUntilItEnds(*saver, {"wlrctl", "pointer", "move", "40", "30"});
    EXPECT_EQ(status, 0) << SaidBy();
}

TEST_F(SessionLock, AnOutputAddedWhileLockedIsCoveredToo)
{
    // The saver draws its creatures within the screen it started on, so the new output overlaps the
    // first where they are: its own picture shows them only from a lock surface of the saver's.
    StartSway(1, {"output HEADLESS-2 position 400 0"});
    WriteControlIni(kUnprotected);
    const auto saver = StartSaver();
    ASSERT_TRUE(Eventually([&] { return ShowsTheSaver(); }, kShownWithin)) << SaidBy();
    ASSERT_EQ(compositor_->Run({"swaymsg", "create_output"}), 0);
    outputs_.push_back(RECT{400, 0, 1040, 480});
    EXPECT_TRUE(Eventually([&] { return ShowsTheSaver() && ShowsTheSaverOn("HEADLESS-2"); }, kShownWithin))
        << SaidBy();
    EXPECT_TRUE(saver->Running()) << SaidBy();
}

TEST_F(SessionLock, ALockHeldByAnotherProgramMakesTheSaverShowNothingAndEndWith3)
{
    StartSway(1);
    const auto swaylock = compositor_->Start({"swaylock", "-c", "00ff00"}, "swaylock");
    ASSERT_TRUE(
        Eventually([&] { return CountColour(compositor_->Screenshot(), 0x0000FF00) == 800u * 600u; }, kShownWithin));
    WriteControlIni(kUnprotected);
    const auto saver = StartSaver();
    EXPECT_EQ(saver->WaitForExit(kExitsWithin), 3);
    const std::string said = SaidBy();
    EXPECT_TRUE(said.starts_with("tobrinel: another program holds the session lock")) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
    EXPECT_EQ(CountColour(compositor_->Screenshot(), 0x0000FF00), 800u * 600u) << "the saver showed something";
}

TEST_F(SessionLock, ASecondSaverEndsAtOnceAndTheFirstKeepsTheLock)
{
    StartSway(1);
    WriteControlIni(kUnprotected);
    const auto first = StartSaver("first");
    ASSERT_TRUE(Eventually([&] { return ShowsTheSaver(); }, kShownWithin)) << SaidBy("first");
    const auto second = StartSaver("second");
    EXPECT_EQ(second->WaitForExit(kExitsWithin), 0);
    EXPECT_EQ(SaidBy("second"), "");
    EXPECT_TRUE(first->Running()) << SaidBy("first");
    EXPECT_TRUE(ShowsTheSaver());
}

TEST_F(SessionLock, TheCompositorGoingAwayEndsTheRunWith4)
{
    StartSway(1);
    WriteControlIni(kUnprotected);
    const auto saver = StartSaver();
    ASSERT_TRUE(Eventually([&] { return ShowsTheSaver(); }, kShownWithin)) << SaidBy();
    compositor_->Kill();
    EXPECT_EQ(saver->WaitForExit(kExitsWithin), 4);
    const std::string said = SaidBy();
    EXPECT_TRUE(said.starts_with("tobrinel: the Wayland compositor at ")) << said;
    EXPECT_NE(said.find("has gone away"), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
}

}  // namespace
}  // namespace tobr::testing
