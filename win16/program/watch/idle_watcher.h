#pragma once
// tobrinel --watch: the host's half of the screen-saver arrangement. Starts the saver after the
// Desktop's time-out without input, one at a time, and follows win.ini as it changes.
#include <string>
#include <vector>

namespace win16::program {

// Watches the X display named by DISPLAY and win.ini in windows_directory, starting saver_argv as
// a child when the time-out passes. Returns the exit status once SIGTERM, SIGINT or
// SIGHUP has ended it (and its child). Throws X11Error when the display cannot be used and
// std::runtime_error when the Windows directory cannot be watched.
int WatchForIdle(const std::string& windows_directory, const std::vector<std::string>& saver_argv);

}  // namespace win16::program
