#pragma once
// How a host ends a run from outside the module (the script used up, the display gone): the
// platform quits the module's message loop as the system would, each modal loop passing the quit
// on to the loop outside it, so the module cleans up after itself and returns from its entry. The
// host is not waited on again: a loop that asks for a message after the quit is told to quit again.
// Part of the host interface; USER implements it.
#include <optional>
#include <string>

namespace win16::host {

struct RunEnd {
    int exit_status = 0;  // what the program exits with
    std::string why;      // the one line it says
};

// The first end of a run counts; a later one changes nothing.
void EndRun(RunEnd end);

// How the host ended the run, if it did; the program asks once the module has returned.
const std::optional<RunEnd>& EndOfRun();

}  // namespace win16::host
