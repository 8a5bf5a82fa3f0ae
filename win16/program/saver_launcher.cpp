#include "win16/program/saver_launcher.h"

#include <strings.h>

#include <sstream>
#include <system_error>
#include <vector>

#include "module_image.h"
#include "win16/core/spawn.h"
#include "win16/core/windows1252.h"
#include "win16/kernel/module.h"
#include "win16/program/program_files.h"

namespace win16::program {

kernel::ProgramLauncher SaverLauncher(const host::ProgramOptions& options)
{
    const std::string saver_file = std::string(kTobrModuleImage.definition.name) + ".SCR";
    const bool on_x11 = options.display == host::ProgramOptions::Display::X11;
    const std::string data_directory = options.data_directory;
    const uint32_t tick_ms = options.tick_ms;
    return [=](const std::string& command_line) {
        std::istringstream words(command_line);
        std::string program;
        words >> program;
        const size_t folder = program.find_last_of("\\/");
        if (strcasecmp(program.substr(folder == std::string::npos ? 0 : folder + 1).c_str(), saver_file.c_str()) != 0)
            return false;
        const std::string self = ProgramPath();
        if (self.empty())
            return false;
        std::vector<std::string> argv = {self, on_x11 ? "--display=x11" : "--display=headless",
                                         "--windir=" + kernel::WindowsDirectory(), "--datadir=" + data_directory,
                                         "--tick-ms=" + std::to_string(tick_ms), "--"};
        for (std::string word; words >> word;)
            argv.push_back(Utf8FromWindows1252(word));
        // Not waited for: main has the system reap the programs started.
        try {
            Spawn({.argv = std::move(argv)});
            return true;
        } catch (const std::system_error&) {
            return false;
        }
    };
}

}  // namespace win16::program
