// A started program begins clean whatever its parent has set up for itself: no descriptor of the
// parent's but the standard three and the kept ones, no signal blocked or ignored.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <set>
#include <string>
#include <system_error>

#include "support/temp_dir.h"
#include "win16/core/spawn.h"
#include "x11/polling.h"

namespace tobr::testing {
namespace {

constexpr auto kSettlesWithin = std::chrono::seconds(10);

std::set<int> OpenDescriptors(pid_t pid)
{
    std::set<int> fds;
    std::error_code gone;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", gone))
        fds.insert(std::stoi(entry.path().filename().string()));
    return fds;
}

// The signals of a set of /proc/PID/status ("SigBlk:", "SigIgn:") among the ones asked about.
std::set<int> SignalsIn(pid_t pid, const std::string& field, std::initializer_list<int> asked)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    uint64_t set = 0;
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field))
            set = std::stoull(line.substr(field.size()), nullptr, 16);
    }
    std::set<int> found;
    for (int signal : asked) {
        if ((set >> (signal - 1)) & 1)
            found.insert(signal);
    }
    return found;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

int WaitFor(pid_t pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What the parent sets up for itself and puts back: a descriptor without close-on-exec, one kept
// for the child though it has the flag, a signal blocked, two ignored.
class SpawnTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(pipe(leaked_), 0);
        ASSERT_EQ(pipe2(kept_, O_CLOEXEC), 0);
        sigset_t blocked;
        sigemptyset(&blocked);
        sigaddset(&blocked, SIGUSR1);
        pthread_sigmask(SIG_BLOCK, &blocked, &mask_before_);
        usr2_before_ = signal(SIGUSR2, SIG_IGN);
        chld_before_ = signal(SIGCHLD, SIG_IGN);
    }
    void TearDown() override
    {
        signal(SIGCHLD, chld_before_);
        signal(SIGUSR2, usr2_before_);
        pthread_sigmask(SIG_SETMASK, &mask_before_, nullptr);
        for (int fd : {leaked_[0], leaked_[1], kept_[0], kept_[1]})
            close(fd);
    }

    int leaked_[2] = {-1, -1};
    int kept_[2] = {-1, -1};
    sigset_t mask_before_{};
    sighandler_t usr2_before_ = SIG_DFL;
    sighandler_t chld_before_ = SIG_DFL;
};

TEST_F(SpawnTest, TheChildHasOnlyTheStandardAndKeptDescriptorsAndNoSignalBlockedOrIgnored)
{
    const pid_t pid = win16::Spawn({.argv = {"sleep", "60"}, .search_path = true, .kept_descriptors = {kept_[1]}});
    // Until the program has started, the loader's own files may be open.
    const std::set<int> expected = {0, 1, 2, kept_[1]};
    EXPECT_TRUE(Eventually([&] { return OpenDescriptors(pid) == expected; }, kSettlesWithin))
        << "the child has " << OpenDescriptors(pid).size() << " descriptors, not " << expected.size();
    // Only the parent's own: the C library ignores its internal ones in every child it starts.
    EXPECT_EQ(SignalsIn(pid, "SigBlk:", {SIGUSR1, SIGUSR2, SIGCHLD, SIGTERM}), std::set<int>{});
    EXPECT_EQ(SignalsIn(pid, "SigIgn:", {SIGUSR1, SIGUSR2, SIGCHLD, SIGTERM}), std::set<int>{});
    kill(pid, SIGKILL);
    WaitFor(pid);
}

TEST_F(SpawnTest, InputOutputAndEnvironmentAreTheGivenOnes)
{
    TempDir dir("spawn");
    const std::string input = dir.Path() + "/in.txt", output = dir.Path() + "/out.txt";
    std::ofstream(input) << "from the file\n";
    std::ofstream(output) << "an older output, longer than the new one will be\n";
    // SIGCHLD is ignored in the parent, so the child is reaped by the system: wait with it back.
    signal(SIGCHLD, SIG_DFL);
    const pid_t pid = win16::Spawn({.argv = {"/bin/sh", "-c", "cat; echo \"$ONLY\" >&2; echo \"${HOME:-none}\""},
                                    .environment = std::vector<std::string>{"ONLY=the given one"},
                                    .input = input,
                                    .output = output});
    EXPECT_EQ(WaitFor(pid), 0);
    EXPECT_EQ(ReadAll(output), "from the file\nthe given one\nnone\n");
}

TEST_F(SpawnTest, AProgramThatCannotStartIsAnErrorNamingIt)
{
    const std::string missing = "/nonexistent/tobr-no-such-program";
    try {
        win16::Spawn({.argv = {missing}});
        FAIL() << "started";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory);
        EXPECT_TRUE(std::string(error.what()).starts_with("cannot start " + missing)) << error.what();
    }
    EXPECT_THROW(win16::Spawn({.argv = {}}), std::invalid_argument);
    EXPECT_THROW(win16::Spawn({.argv = {"/bin/true"}, .kept_descriptors = {1}}), std::invalid_argument);
}

}  // namespace
}  // namespace tobr::testing
