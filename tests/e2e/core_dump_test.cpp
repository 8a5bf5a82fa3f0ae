// A run that dies while a password is typed into it leaves no core holding it, even where the
// user allows core files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "fed_run.h"
#include "win16/host/headless/png_file.h"

namespace {

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The soft and hard core size limits as the process's limits file shows them.
std::string CoreLimits(pid_t pid)
{
    std::istringstream limits(ReadText("/proc/" + std::to_string(pid) + "/limits"));
    for (std::string line; std::getline(limits, line);)
        if (line.starts_with("Max core file size")) {
            std::istringstream words(line.substr(sizeof "Max core file size" - 1));
            std::string soft, hard;
            words >> soft >> hard;
            return soft + " " + hard;
        }
    return "(none)";
}

// Whether the picture the script asked for is there, whole.
bool Pictured(const std::string& path)
{
    for (int tries = 0; tries < 2000; ++tries) {
        try {
            win16::host::ReadPng(path);
            return true;
        } catch (const win16::host::PngError&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    return false;
}

TEST(CoreDump, ARunKilledWhileAPasswordIsTypedLeavesNoCore)
{
    rlimit core{};
    getrlimit(RLIMIT_CORE, &core);
    if (core.rlim_max == 0)
        GTEST_SKIP() << "no process may write a core file here";
    // A system that dumps even processes that asked not to be (to a pipe, which no core limit
    // stops) is beyond what a program can refuse.
    if (ReadText("/proc/sys/fs/suid_dumpable").starts_with("2") &&
        ReadText("/proc/sys/kernel/core_pattern").starts_with("|"))
        GTEST_SKIP() << "fs.suid_dumpable=2 with a core_pattern pipe dumps every process";

    const struct {
        const char* what;
        std::vector<std::string> arguments;
        std::string script;
    } cases[] = {
        {"the prompt", {"/s"}, "key Space\nwait 300\ntype Zk7#qWv9\n"},
        {"the password dialog", {"/c"}, "key Alt+K\nwait 300\ntype Zk7#qWv9\n"},
        {"the Desktop settings", {"--control-panel"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir windows;
        windows.Write("control.ini", "[ScreenSaver.Tobrinel]\r\nPWProtected=1\r\n");
        std::vector<std::string> arguments = {"--windir=" + windows.Path()};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        FedRun run(arguments, {{RLIMIT_CORE, core.rlim_max}});
        ASSERT_TRUE(run.Shown());
        const std::string shot = windows.File("typed.png");
        run.Feed(c.script + "snapshot " + shot + "\n");
        ASSERT_TRUE(Pictured(shot));
        EXPECT_EQ(CoreLimits(run.Pid()), "0 0");

        // SIGQUIT's default is a core dump, as a crash's is, and no sanitizer of the checked build
        // takes it over.
        ASSERT_EQ(kill(run.Pid(), SIGQUIT), 0);
        const ProgramRun ended = run.Finish("");
        ASSERT_TRUE(WIFSIGNALED(ended.wait_status)) << ended.wait_status << ": " << ended.err;
        EXPECT_EQ(WTERMSIG(ended.wait_status), SIGQUIT);
        EXPECT_FALSE(WCOREDUMP(ended.wait_status));
        for (const auto& entry : std::filesystem::directory_iterator(run.Dir().Path()))
            EXPECT_FALSE(entry.path().filename().string().starts_with("core")) << entry.path();
    }
}

}  // namespace
