#pragma once
// The module loaded on a fresh platform over a private Windows directory, with the state of a fresh
// start: the section name and texts loaded as the entry and the saver window would load them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "graphic.h"
#include "module_image.h"
#include "shell/entry.h"
#include "shell/saver_state.h"
#include "settings/settings.h"
#include "support/module_state.h"
#include "support/row_test.h"
#include "support/temp_dir.h"
#include "win16/host/headless/headless_host.h"
#include "win16/host/run_end.h"
#include "win16/kernel/module.h"
#include "win16/platform.h"

class ModuleTest : public tobr::testing::RowTest {
protected:
    void SetUp() override
    {
        temp_.emplace("module");
        root_ = temp_->Path();
        win16::PlatformOptions options;
        options.windows_directory = WindowsDir();
        options.screen_width = screen_width_;
        options.screen_height = screen_height_;
        options.font_file = font_file_;
        win16::StartPlatform(options);
        UseScript("");
        started_ = win16::kernel::StartInstance(kTobrModuleImage);
        tobr::testing::ResetModuleState();
        g_saver.hMainInstance = started_.instance;
        LoadString(started_.instance, IDS_SAVERSECTION, g_saver.szSaverSection, sizeof g_saver.szSaverSection);
        LoadSaverTexts();
    }

    void TearDown() override
    {
        win16::kernel::EndInstance(started_.instance);
        win16::host::Install(nullptr);
        temp_.reset();
    }

    std::string WindowsDir() const { return root_ + "/windows"; }
    std::string IniPath() const { return WindowsDir() + "/control.ini"; }

    void WriteIni(const std::string& bytes) const
    {
        std::filesystem::create_directories(WindowsDir());
        std::ofstream(IniPath(), std::ios::binary) << bytes;
    }

    std::string ReadIni() const
    {
        std::ifstream in(IniPath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // A headless host whose input is the given script text; the virtual clock starts again at 0.
    void UseScript(const std::string& script)
    {
        script_text_ = std::make_unique<std::istringstream>(script);
        auto source = std::make_unique<win16::host::StreamScript>(
            *script_text_, win16::host::ScreenSize{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
        host_ = std::make_unique<win16::host::HeadlessHost>(std::move(source), win16::host::HeadlessOutputs{});
        win16::host::Install(host_.get());
    }

    // The entry's exit code, or the status the host ended the run with.
    int RunEntry(const char* command_line, HINSTANCE previous = 0)
    {
        char buffer[128];
        lstrcpy(buffer, command_line);
        const INT code = WinMain(g_saver.hMainInstance, previous, buffer, SW_SHOWNORMAL);
        const auto& end = win16::host::EndOfRun();
        return end ? end->exit_status : code;
    }

    // The screen the next SetUp starts the platform with.
    int screen_width_ = 640;
    int screen_height_ = 480;
    std::string font_file_;  // the font every face is drawn from; empty: the platform's own faces
    std::optional<tobr::testing::TempDir> temp_;
    std::string root_;
    std::unique_ptr<std::istringstream> script_text_;
    std::unique_ptr<win16::host::HeadlessHost> host_;
    win16::kernel::StartedInstance started_;
};
