/*
 * SetUp makes a temporary directory, starts the platform on a path below it and then installs the
 * fake host; TearDown takes the host out before the directory is dropped. The path helpers build
 * on the same root_, so a test writes and inspects the very file that the profile calls use.
 */
#pragma once
// A fresh platform over a private Windows directory that does not exist yet, with a host whose
// clock the test sets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "support/row_test.h"
#include "support/temp_dir.h"
#include "win16/host/host.h"
#include "win16/platform.h"

namespace kernel_test {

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

    FakeHost host_;
    std::optional<tobr::testing::TempDir> temp_;
    std::string root_;
};

}  // namespace kernel_test
