// The saver on a compositor without the session lock (cage): unprotected, it covers the output
// with a fullscreen window and a key ends it; protected, it refuses and shows nothing, since
// nothing would keep the session while it runs.
#include "saver_on_wayland.h"
#include "x11/polling.h"

namespace tobr::testing {
namespace {

using namespace std::chrono_literals;

using WithoutLock = SaverOnWayland;

TEST_F(WithoutLock, AnUnprotectedSaverShowsFullscreenAndAKeyEndsIt)
{
    StartCage();
    WriteControlIni("[ScreenSaver.Tobrinel]\r\nSpeed=1\r\nClear=1\r\n");
    const auto saver = StartSaver();
    ASSERT_TRUE(Eventually([&] { return ShowsTheSaver(); }, kShownWithin)) << SaidBy();
    const std::optional<int> status = RepeatUntilItEnds(*saver, {"wtype", "-s", "300", "-k", "space"});
    EXPECT_EQ(status, 0) << SaidBy();
    EXPECT_EQ(SaidBy(), "");
}

TEST_F(WithoutLock, AProtectedSaverRefusesWith3AndShowsNothing)
{
    StartCage();
    WriteControlIni("[ScreenSaver.Tobrinel]\r\nSpeed=1\r\nClear=1\r\nPWProtected=1\r\n");
    const auto saver = StartSaver();
    EXPECT_EQ(saver->WaitForExit(kExitsWithin), 3);
    const std::string said = SaidBy();
    EXPECT_TRUE(said.starts_with("tobrinel: the Wayland compositor offers no session lock")) << said;
    EXPECT_NE(said.find("use the desktop's own lock, or turn the saver's password protection off"), std::string::npos)
        << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
    EXPECT_EQ(CountDrawn(compositor_->Screenshot(), outputs_.front()), 0u) << "the saver showed something";
}

}  // namespace
}  // namespace tobr::testing
