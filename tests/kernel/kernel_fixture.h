#pragma once
// A fresh platform over a private Windows directory that does not exist yet, with a host whose
// clock the test sets.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "support/row_test.h"
#include "support/temp_dir.h"
#include "win16/host/host.h"
#include "win16/platform.h"

namespace kernel_test {

inline constexpr int kHung = -2;

// Runs body in a child, so that a read that blocks or grows without bound, or a limit the body sets
// on itself, ends with the child and not the test program: the child's exit status, kHung when it
// did not finish within the seconds given.
inline int RunBounded(const std::function<int()>& body, unsigned seconds = 5)
{
    const pid_t child = fork();
    if (child == 0) {
        alarm(seconds);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
        return kHung;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class FakeHost : public win16::host::Host {
public:
    uint32_t NowMs() const override { return now_ms; }
    // Returns at once, so time moves only when a test changes now_ms.
    void WaitForEvent(std::optional<uint32_t>) override {}

    uint32_t now_ms = 0;
};

class KernelTest : public tobr::testing::RowTest {
protected:
    void SetUp() override
    {
        temp_.emplace("kernel");
        root_ = temp_->Path();
        win16::PlatformOptions options;
        options.windows_directory = WindowsDir();
        win16::StartPlatform(options);
        win16::host::Install(&host_);
    }

    void TearDown() override
    {
        // host_ dies with the fixture, so the platform must not keep a pointer to it.
        win16::host::Install(nullptr);
        temp_.reset();
    }

    std::string WindowsDir() const { return root_ + "/windows"; }
    std::string IniPath() const { return WindowsDir() + "/control.ini"; }

    static void WriteBytes(const std::string& path, const std::string& bytes)
    {
        // This also creates the Windows directory when the path lies inside it.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    static std::string ReadBytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // What the Windows directory holds, by name, sorted.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(WindowsDir()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    FakeHost host_;
    std::optional<tobr::testing::TempDir> temp_;
    std::string root_;
};

}  // namespace kernel_test
