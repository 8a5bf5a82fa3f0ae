#include "win16/program/watch_mode.h"

#include <cstdio>
#include <stdexcept>

#include "win16/program/watch/idle_watcher.h"
#include "win16/host/xlib/x11_error.h"
#include "win16/kernel/module.h"
#include "win16/program/program_files.h"

namespace win16::program {

namespace {

constexpr int kBadUsageStatus = 2;

}  // namespace

int RunWatch(const ProgramOptions& options)
{
    kernel::SetWindowsDirectory(options.windows_directory);
    const std::string program = ProgramPath();
    if (program.empty()) {
        std::fprintf(stderr, "tobrinel: cannot find the program's own file to start the saver\n");
        return kBadUsageStatus;
    }
    const std::vector<std::string> saver = {program, "--display=x11", "--windir=" + kernel::WindowsDirectory(),
                                            "--datadir=" + options.data_directory, "--tick-ms=" + std::to_string(options.tick_ms),
                                            "/s"};
    try {
        return WatchForIdle(kernel::WindowsDirectory(), saver);
    } catch (const host::X11Error& error) {
        std::fprintf(stderr, "tobrinel: %s\n", error.what());
        return kBadUsageStatus;
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "tobrinel: %s\n", error.what());
        return kBadUsageStatus;
    }
}

}  // namespace win16::program
