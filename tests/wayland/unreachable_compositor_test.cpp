// A compositor that cannot be reached is one line and status 2, before the module or the watch starts.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"
#include "x11/x_server.h"

namespace tobr::testing {
namespace {

TEST(UnreachableCompositor, IsOneLineAndStatus2)
{
    // The saver, the settings, and the watcher, which would start the saver.
    for (const char* action : {"/s", "/c", "--watch"}) {
        SCOPED_TRACE(action);
        TempDir dir("wayland-unreachable");
        ChildProcess program({TOBRINEL_BINARY, "--windir=" + dir.Path() + "/windows", action},
                             {"WAYLAND_DISPLAY=" + dir.Path() + "/no-such-socket", "DISPLAY="},
                             dir.Path() + "/said.txt");
        EXPECT_EQ(program.WaitForExit(std::chrono::seconds(15)), 2);
        const std::string said = ReadFile(dir.Path() + "/said.txt");
        EXPECT_TRUE(
            said.starts_with("tobrinel: cannot connect to the Wayland compositor at " + dir.Path() + "/no-such-socket"))
            << said;
        EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
        EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/windows")) << "the module or the watch started";
    }
}

}  // namespace
}  // namespace tobr::testing
