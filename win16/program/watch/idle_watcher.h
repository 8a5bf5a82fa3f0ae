#pragma once
// tobrinel --watch: the host's half of the screen-saver arrangement. Starts the saver after the
// Desktop's time-out without input, one at a time, and follows win.ini as it changes.
#include <string>
#include <vector>

#include "win16/program/watch/idle_clock.h"

namespace win16::program {

// Watches the clock and win.ini in windows_directory, starting saver_argv as a child when the
// time-out passes. Returns the exit status once SIGTERM, SIGINT or SIGHUP has ended it (0) or the
// display has gone away (1, said in a line), its child ended. Throws std::runtime_error when the
// Windows directory cannot be watched, and what the clock throws when it cannot be armed.
int WatchForIdle(IdleClock& clock, const std::string& windows_directory, const std::vector<std::string>& saver_argv);

}  // namespace win16::program
