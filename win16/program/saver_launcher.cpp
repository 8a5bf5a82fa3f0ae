/*
 * Builds the launcher behind WinExec. When the first word of the command line names the saver
 * file, the launcher starts this same executable again as a separate process, with the current
 * run's settings as options and the remaining words as arguments. Any other program is refused
 * with false.
 */
#include "win16/program/saver_launcher.h"

#include <signal.h>
#include <spawn.h>
#include <strings.h>

#include <sstream>
#include <vector>

#include "module_image.h"
#include "win16/core/windows1252.h"
#include "win16/kernel/module.h"
#include "win16/program/program_files.h"

extern char** environ;

namespace win16::program {

namespace {

bool Spawn(std::vector<std::string> words)
{
    // These pointers lead into words, which must stay unchanged until posix_spawn returns.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // True means only that the process was started, not how it ends.
    return posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0;
}

}  // namespace

kernel::ProgramLauncher SaverLauncher(const host::ProgramOptions& options)
{
    const std::string saver_file = std::string(kTobrModuleImage.definition.name) + ".SCR";
    const bool on_x11 = options.display == host::ProgramOptions::Display::X11;
    const std::string data_directory = options.data_directory;
    const uint32_t tick_ms = options.tick_ms;
    // The settings are captured by value, so the launcher does not need options to stay alive; the
    // Windows directory is read at each launch.
    return [=](const std::string& command_line) {
        std::istringstream words(command_line);
        std::string program;
        words >> program;
        const size_t folder = program.find_last_of("\\/");
        // Only the part after the last slash or backslash counts, in either case. Without a
        // folder, find_last_of gives npos and the whole word is compared.
        if (strcasecmp(program.substr(folder == std::string::npos ? 0 : folder + 1).c_str(), saver_file.c_str()) != 0)
            return false;
        const std::string self = ProgramPath();
        if (self.empty())
            return false;
        // The started programs are not waited for; the system reaps them.
        signal(SIGCHLD, SIG_IGN);
        std::vector<std::string> argv = {self, on_x11 ? "--display=x11" : "--display=headless",
                                         "--windir=" + kernel::WindowsDirectory(), "--datadir=" + data_directory,
                                         "--tick-ms=" + std::to_string(tick_ms), "--"};
        for (std::string word; words >> word;)
            argv.push_back(Utf8FromWindows1252(word));
        return Spawn(std::move(argv));
    };
}

}  // namespace win16::program
