#include "win16/program/saver_launcher.h"

#include <poll.h>
#include <strings.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <memory>
#include <sstream>
#include <system_error>
#include <vector>

#include "module_image.h"
#include "win16/core/file_descriptor.h"
#include "win16/core/spawn.h"
#include "win16/core/windows1252.h"
#include "win16/kernel/module.h"
#include "win16/program/program_files.h"

namespace win16::program {

namespace {

// The system reaps the programs started (main ignores SIGCHLD), so a process id alone could name
// another process later; a descriptor of the process stays its own and becomes readable once it
// has ended. One that has ended already has none. (Debian 12's C library declares pidfd_open
// without C linkage.)
kernel::ProgramRunning WatchedProcess(pid_t pid)
{
    auto process = std::make_shared<FileDescriptor>(static_cast<int>(syscall(SYS_pidfd_open, pid, 0)));
    return [process] {
        pollfd ended{process->Get(), POLLIN, 0};
        return process->Valid() && poll(&ended, 1, 0) == 0;
    };
}

}  // namespace

kernel::ProgramLauncher SaverLauncher(const ProgramOptions& options)
{
    const std::string saver_file = std::string(kTobrModuleImage.definition.name) + ".SCR";
    const bool on_x11 = options.display == ProgramOptions::Display::X11;
    const std::string data_directory = options.data_directory;
    const uint32_t tick_ms = options.tick_ms;
    return [=](const std::string& command_line) -> kernel::ProgramRunning {
        std::istringstream words(command_line);
        std::string program;
        words >> program;
        const size_t folder = program.find_last_of("\\/");
        if (strcasecmp(program.substr(folder == std::string::npos ? 0 : folder + 1).c_str(), saver_file.c_str()) != 0)
            return kernel::ProgramRunning{};
        const std::string self = ProgramPath();
        if (self.empty())
            return kernel::ProgramRunning{};
        std::vector<std::string> argv = {self, on_x11 ? "--display=x11" : "--display=headless",
                                         "--windir=" + kernel::WindowsDirectory(), "--datadir=" + data_directory,
                                         "--tick-ms=" + std::to_string(tick_ms), "--"};
        for (std::string word; words >> word;)
            argv.push_back(Utf8FromWindows1252(word));
        try {
            return WatchedProcess(Spawn({.argv = std::move(argv)}));
        } catch (const std::system_error&) {
            return kernel::ProgramRunning{};
        }
    };
}

}  // namespace win16::program
