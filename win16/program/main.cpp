// tobrinel: the platform's loader and the screen-saver host in one.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "control_panel/control_panel_entry.h"
#include "control_panel/control_panel_image.h"
#include "module_image.h"
#include "shell/entry.h"
#include "shell/run_mode.h"
#include "shell/saver_state.h"
#include "win16/host/headless/headless_host.h"
#include "win16/host/run_end.h"
#include "win16/kernel/data_directory.h"
#include "win16/kernel/module.h"
#include "win16/kernel/program_launcher.h"
#include "win16/platform.h"
#include "win16/program/core_dumps.h"
#include "win16/program/program_files.h"
#include "win16/program/program_host.h"
#include "win16/program/program_options.h"
#include "win16/program/ready_notice.h"
#include "win16/program/saver_launcher.h"
#include "win16/program/usage.h"
#include "win16/program/watch_mode.h"
#include "win16/user/present.h"

namespace {

constexpr int kBadUsageStatus = 2;
constexpr int kInternalErrorStatus = 70;

void Complain(const std::string& what) { std::fprintf(stderr, "tobrinel: %s\n", what.c_str()); }

bool IsSet(const char* variable)
{
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// What the host runs: the saver module with its command line, or the Desktop settings program,
// which is given the saver's description. The module's own rule tells a saver run from its
// settings, for the host and for the instance lock alike.
struct Program {
    const win16::ModuleImage* image;
    INT (*entry)(HINSTANCE, HINSTANCE, LPSTR, INT);
    std::string command_line;
    win16::host::RunMode mode;
};

Program ChosenProgram(const win16::program::ProgramOptions& options)
{
    using win16::program::ProgramOptions;
    using win16::host::RunMode;
    if (options.action == ProgramOptions::Action::ControlPanel)
        return {&kControlPanelModuleImage, DesktopMain, kTobrModuleImage.definition.description, RunMode::Configure};
    RunMode mode = RunMode::Configure;
    if (GetRunMode(options.command_line.c_str()) == RUN_SAVER)
        mode = options.action == ProgramOptions::Action::Hack ? RunMode::Hack : RunMode::Saver;
    return {&kTobrModuleImage, WinMain, options.command_line, mode};
}

// Only a saver run is alone: a settings dialog open beside it, or before it, is no reason for a
// saver to skip the lock.
win16::kernel::InstanceRun InstanceRunOf(win16::host::RunMode mode)
{
    return mode == win16::host::RunMode::Configure ? win16::kernel::InstanceRun::Beside
                                                   : win16::kernel::InstanceRun::Alone;
}

std::unique_ptr<win16::program::ProgramHost> ChosenHost(const win16::program::ProgramOptions& options,
                                                        win16::host::RunMode mode)
{
    using namespace win16;
    using Display = program::ProgramOptions::Display;
    if (mode == host::RunMode::Hack)
        return program::MakeHackHost(options);
    if (options.display == Display::Wayland)
        return program::MakeWaylandHost(mode);
    if (options.display != Display::Headless)
        return program::MakeX11Host(mode);
    return program::MakeHeadlessHost(options);
}

// The program's entry with the host installed: its exit code.
INT RunEntry(const Program& program, const win16::program::ProgramOptions& options, win16::program::ProgramHost& shown)
{
    using namespace win16;
    program::RefuseCoreDumps();
    const kernel::InstanceRun run = InstanceRunOf(program.mode);
    kernel::SetProgramLauncher(program::SaverLauncher(options));
    kernel::StartedInstance started = kernel::StartInstance(*program.image, run);
    if (run == kernel::InstanceRun::Alone && !shown.ClaimDisplay() && started.previous == 0)
        started.previous = kernel::kInstanceOfOtherProcess;
    std::vector<char> command_line(program.command_line.begin(), program.command_line.end());
    command_line.push_back('\0');
    const INT code = program.entry(started.instance, started.previous, command_line.data(), SW_SHOWNORMAL);
    kernel::EndInstance(started.instance);
    return code;
}

// The program's exit status: the end the host gave the run (said in one line when the host tells
// it), else the entry's code.
int ExitStatus(INT code, const win16::program::ProgramHost& shown)
{
    if (const auto& end = win16::host::EndOfRun()) {
        if (shown.TellsTheEnd())
            Complain(end->why);
        return end->exit_status;
    }
    return static_cast<WORD>(code) & 0xFF;
}

struct Uninstall {
    ~Uninstall() { win16::host::Install(nullptr); }
};

// Every run: the host made first for the program's mode, then the platform started at the host's
// screen, the module run on it, and the host finished.
int RunProgram(const win16::program::ProgramOptions& options)
{
    using namespace win16;
    const Program program = ChosenProgram(options);
    std::unique_ptr<program::ProgramHost> shown;
    try {
        shown = ChosenHost(options, program.mode);
    } catch (const program::StartError& error) {
        Complain(error.what());
        return kBadUsageStatus;
    }
    const program::ReadyNotice ready(options.ready_fd);
    Uninstall uninstall;
    INT code = 0;
    do {
        // Each run starts the module afresh, as a new process would: its data begins as zero, so no
        // pointer position armed at an old size wakes a new run.
        ResetSaverState();
        StartPlatform(PlatformOptions{shown->Width(), shown->Height(), options.tick_ms, options.windows_directory});
        kernel::SetDataDirectory(options.data_directory);
        host::Install(&shown->Shown());
        try {
            shown->ShowFirstScreen();
        } catch (const program::StartError& error) {
            Complain(error.what());
            return kBadUsageStatus;
        }
        code = RunEntry(program, options, *shown);
    } while (shown->StartAgain());
    // The last picture; an output that cannot be written ends the run here too.
    user::PresentFrame();
    const bool ended = host::EndOfRun().has_value();
    // Finishing may still end the run (a compositor gone before it has the unlock).
    std::optional<std::string> unwritten;
    try {
        shown->Finish();
    } catch (const host::OutputError& error) {
        unwritten = error.what();
    }
    const int status = ExitStatus(code, *shown);
    if (unwritten) {
        Complain(*unwritten);
        return ended ? status : kBadUsageStatus;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace win16::program;
    ProgramOptions options;
    try {
        options = ParseProgramOptions(std::vector<std::string>(argv + 1, argv + argc), IsSet("DISPLAY"),
                                      IsSet("WAYLAND_DISPLAY"));
    } catch (const OptionError& error) {
        Complain(error.what());
        return kBadUsageStatus;
    }
    if (options.data_directory.empty())
        options.data_directory = win16::program::DefaultDataDirectory();
    if (options.ready_fd) {
        try {
            win16::program::CheckReadyDescriptor(*options.ready_fd);
        } catch (const std::runtime_error& error) {
            Complain(error.what());
            return kBadUsageStatus;
        }
    }
    if (options.action == ProgramOptions::Action::Help) {
        std::fputs(win16::program::UsageText().c_str(), stdout);
        return 0;
    }
    if (options.action == ProgramOptions::Action::Version) {
        std::printf("tobrinel %s\n", TOBRINEL_VERSION);
        return 0;
    }
    if (!options.windows_directory.empty()) {
        try {
            win16::program::CheckWindowsDirectory(options.windows_directory);
        } catch (const std::runtime_error& error) {
            Complain(error.what());
            return kBadUsageStatus;
        }
    }
    // The watcher waits for the saver it starts; the programs a module starts (WinExec) are reaped
    // by the system, as nobody waits for them.
    std::signal(SIGCHLD, options.action == ProgramOptions::Action::Watch ? SIG_DFL : SIG_IGN);
    if (options.action == ProgramOptions::Action::Watch)
        return win16::program::RunWatch(options);

    try {
        return RunProgram(options);
    } catch (const std::exception& error) {
        Complain(std::string("internal error: ") + error.what());
        return kInternalErrorStatus;
    }
}
