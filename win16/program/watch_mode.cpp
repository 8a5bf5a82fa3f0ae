/*
 * Assembles the saver's command line, makes the idle clock for the chosen display system and hands
 * both to WatchForIdle, whose result it returns. Failing to find the program's own file, or a
 * runtime error from the clock or the watcher, is reported on standard error and gives status 2.
 */
#include "win16/program/watch_mode.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "win16/kernel/module.h"
#include "win16/program/program_files.h"
#include "win16/program/watch/idle_watcher.h"
#include "win16/program/watch/wayland_idle_clock.h"
#include "win16/program/watch/x_idle_clock.h"

namespace win16::program {

namespace {

constexpr int kBadUsageStatus = 2;

}  // namespace

int RunWatch(const ProgramOptions& options)
{
    // Comes first because the saver's --windir below is read back from the kernel, not from the
    // options.
    kernel::SetWindowsDirectory(options.windows_directory);
    const std::string program = ProgramPath();
    if (program.empty()) {
        std::fprintf(stderr, "tobrinel: cannot find the program's own file to start the saver\n");
        return kBadUsageStatus;
    }
    const bool on_wayland = options.display == ProgramOptions::Display::Wayland;
    const std::vector<std::string> saver = {program,
                                            on_wayland ? "--display=wayland" : "--display=x11",
                                            "--windir=" + kernel::WindowsDirectory(),
                                            "--datadir=" + options.data_directory,
                                            "--tick-ms=" + std::to_string(options.tick_ms),
                                            "/s"};
    try {
        std::unique_ptr<IdleClock> clock;
        if (on_wayland)
            clock = std::make_unique<WaylandIdleClock>();
        else
            clock = std::make_unique<XIdleClock>();
        return WatchForIdle(*clock, kernel::WindowsDirectory(), saver);
    } catch (const std::runtime_error& error) {  // X11Error, WaylandError and the watcher's own
        // Unwinding has already destroyed the clock, so an X server's own screen-saver settings
        // are back before the message appears.
        std::fprintf(stderr, "tobrinel: %s\n", error.what());
        return kBadUsageStatus;
    }
}

}  // namespace win16::program
