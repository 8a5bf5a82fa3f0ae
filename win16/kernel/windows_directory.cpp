/*
 * Keeps one directory path for the whole process. Setting an empty path, or reading before one is
 * set, works out a default from the environment and stores it, so later reads give the same
 * answer.
 */
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "win16/kernel/module.h"

namespace win16::kernel {

namespace {

std::string& Directory()
{
    static std::string directory;
    return directory;
}

std::string DefaultWindowsDirectory()
{
    const char* config_home = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as the XDG specification requires.
    if (config_home != nullptr && config_home[0] == '/')
        return std::string(config_home) + "/tobrinel";
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        // Without a usable HOME the user's password entry decides, and without an entry the
        // current directory.
        const passwd* entry = getpwuid(getuid());
        home = entry != nullptr ? entry->pw_dir : ".";
    }
    return std::string(home) + "/.config/tobrinel";
}

}  // namespace

void SetWindowsDirectory(const std::string& path) { Directory() = path.empty() ? DefaultWindowsDirectory() : path; }

const std::string& WindowsDirectory()
{
    if (Directory().empty())
        Directory() = DefaultWindowsDirectory();
    return Directory();
}

}  // namespace win16::kernel
