#pragma once
// The host a run is shown by, chosen from the options and made before the platform starts, with
// the few steps of the program's one start-up sequence that differ from host to host. A host that
// is added gets a maker here and a line where the program chooses.
#include <memory>
#include <stdexcept>

#include "win16/host/host.h"
#include "win16/program/program_options.h"

namespace win16::program {

// The run cannot start: a bad file or value, a display that cannot be used. The program says why
// and exits with 2.
class StartError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ProgramHost {
public:
    virtual ~ProgramHost() = default;

    virtual host::Host& Shown() = 0;
    // The screen the platform starts with.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // The platform has started at that size and the host is installed: the screen as the module
    // finds it. Throws StartError.
    virtual void ShowFirstScreen() = 0;
    // Called for a saver run: false when another saver of ours already holds the display, which
    // makes this one a second instance whatever Windows directory each uses.
    virtual bool ClaimDisplay() { return true; }
    // The module has returned: true when it is to start again, as a new process would.
    virtual bool StartAgain() { return false; }
    // The run is over. Throws host::OutputError when an output cannot be written; a display that
    // has gone before the host could finish ends the run (host::EndRun).
    virtual void Finish() {}
    // Whether the program says on stderr how the host ended the run.
    virtual bool TellsTheEnd() const { return true; }
};

// Each throws StartError.
std::unique_ptr<ProgramHost> MakeHeadlessHost(const ProgramOptions& options);
// The display named by DISPLAY, the run in the given mode (saver or settings).
std::unique_ptr<ProgramHost> MakeX11Host(host::RunMode mode);
// The compositor named by WAYLAND_DISPLAY, the run in the given mode (the saver only).
std::unique_ptr<ProgramHost> MakeWaylandHost(host::RunMode mode);
// The window --window-id or XSCREENSAVER_WINDOW names, else the root.
std::unique_ptr<ProgramHost> MakeHackHost(const ProgramOptions& options);

}  // namespace win16::program
