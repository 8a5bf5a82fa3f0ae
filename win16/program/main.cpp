// tobrinel: the platform's loader and the screen-saver host in one.
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "module_image.h"
#include "desktop/desktop_entry.h"
#include "desktop/desktop_image.h"
#include "shell/entry.h"
#include "shell/run_mode.h"
#include "shell/saver_state.h"
#include "win16/gdi/screen.h"
#include "win16/host/display.h"
#include "win16/host/run_end.h"
#include "win16/host/headless/desktop.h"
#include "win16/host/headless/headless_host.h"
#include "win16/host/headless/png_file.h"
#include "win16/host/headless/program_options.h"
#include "win16/host/hack/hack_host.h"
#include "win16/host/xlib/x11_error.h"
#include "win16/host/x11/x11_host.h"
#include "win16/kernel/data_directory.h"
#include "win16/kernel/module.h"
#include "win16/platform.h"
#include "win16/kernel/program_launcher.h"
#include "win16/program/core_dumps.h"
#include "win16/program/desktop_labels.h"
#include "win16/program/module_icon.h"
#include "win16/program/program_files.h"
#include "win16/program/ready_notice.h"
#include "win16/program/saver_launcher.h"
#include "win16/program/usage.h"
#include "win16/program/watch_mode.h"
#include "win16/user/present.h"

namespace {

constexpr int kBadUsageStatus = 2;
constexpr int kInternalErrorStatus = 70;

void Complain(const std::string& what) { std::fprintf(stderr, "tobrinel: %s\n", what.c_str()); }

struct Prepared {
    std::unique_ptr<win16::host::ScriptSource> script;
    // The desktop under the saver, painted into the screen a row at a time, and again where a window
    // leaves the screen bare with no saved bits: a list of fills or the picture the user gave.
    win16::host::DesktopPainter desktop;
};

// A picture asked for must have somewhere to go; finding out after a long run would lose it.
void CheckWritableDirectory(const std::string& file)
{
    std::filesystem::path directory = std::filesystem::path(file).parent_path();
    if (directory.empty())
        directory = ".";
    if (!std::filesystem::is_directory(directory) || ::access(directory.c_str(), W_OK) != 0)
        throw std::runtime_error("cannot write '" + file + "': no writable directory '" + directory.string() + "'");
}

// Everything that can fail on bad input, checked before the module starts.
Prepared Prepare(const win16::host::ProgramOptions& options)
{
    if (options.snapshot_path)
        CheckWritableDirectory(*options.snapshot_path);
    using namespace win16::host;
    using win16::program::DrawDesktopLabels;
    const ScreenSize screen{options.screen_width, options.screen_height};
    Prepared prepared;
    if (!options.script_path) {
        prepared.script = SecondsScript(options.seconds);
    } else {
        prepared.script = OpenScript(*options.script_path, screen);
    }
    if (options.desktop_path) {
        prepared.desktop.rows = [picture = ReadPng(*options.desktop_path), width = screen.width](int y, COLORREF* row) {
            TileDesktopRow(picture, width, y, row);
        };
    } else {
        DesktopPicture desktop = PaintDefaultDesktop(screen.width, screen.height);
        prepared.desktop.over = [labels = std::move(desktop.labels)](HDC hdc) { DrawDesktopLabels(hdc, labels); };
        prepared.desktop.rows = [desktop = std::move(desktop)](int y, COLORREF* row) { desktop.PaintRow(y, row); };
    }
    return prepared;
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

Program ChosenProgram(const win16::host::ProgramOptions& options)
{
    using win16::host::ProgramOptions;
    using win16::host::RunMode;
    if (options.action == ProgramOptions::Action::ControlPanel)
        return {&kDesktopModuleImage, DesktopMain, kTobrModuleImage.definition.description, RunMode::Configure};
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

// The program's entry with the host already installed: its exit code. claim_display, when given,
// tells whether the saver is the first of ours on its display; a later one is a second instance,
// whatever Windows directory each uses.
INT RunEntry(const win16::host::ProgramOptions& options, const std::function<bool()>& claim_display = {})
{
    using namespace win16;
    program::RefuseCoreDumps();
    const Program program = ChosenProgram(options);
    const kernel::InstanceRun run = InstanceRunOf(program.mode);
    kernel::SetProgramLauncher(program::SaverLauncher(options));
    kernel::StartedInstance started = kernel::StartInstance(*program.image, run);
    if (claim_display && run == kernel::InstanceRun::Alone && !claim_display() && started.previous == 0)
        started.previous = kernel::kInstanceOfOtherProcess;
    std::vector<char> command_line(program.command_line.begin(), program.command_line.end());
    command_line.push_back('\0');
    const INT code = program.entry(started.instance, started.previous, command_line.data(), SW_SHOWNORMAL);
    kernel::EndInstance(started.instance);
    return code;
}

// The program's exit status: the end the host gave the run, said in one line, else the entry's code.
int ExitStatus(INT code)
{
    if (const auto& end = win16::host::EndOfRun()) {
        Complain(end->why);
        return end->exit_status;
    }
    return static_cast<WORD>(code) & 0xFF;
}

struct Uninstall {
    ~Uninstall() { win16::host::Install(nullptr); }
};

int RunModule(const win16::host::ProgramOptions& options, Prepared prepared)
{
    using namespace win16;
    StartPlatform(PlatformOptions{options.screen_width, options.screen_height, options.tick_ms,
                                  options.windows_directory});
    kernel::SetDataDirectory(options.data_directory);
    host::SetDesktop(std::move(prepared.desktop));

    host::HeadlessOutputs outputs;
    outputs.snapshot_path = options.snapshot_path;
    outputs.record_path = options.record_path;
    if (!options.script_path)
        outputs.used_up_message = "the module is still running after the wake-up key; ending it";
    host::HeadlessHost headless(std::move(prepared.script), std::move(outputs));
    const program::ReadyNotice ready(options.ready_fd);
    host::Install(&headless);
    Uninstall uninstall;
    // The screen as the module finds it is the recording's first picture.
    user::PresentFrame();

    const INT code = RunEntry(options);
    // The last picture; an output that cannot be written ends the run here too.
    user::PresentFrame();
    const bool ended = host::EndOfRun().has_value();
    const int status = ExitStatus(code);
    try {
        headless.Finish();
    } catch (const host::OutputError& error) {
        Complain(error.what());
        return ended ? status : kBadUsageStatus;
    }
    return status;
}

// The module on the X display named by DISPLAY, on a screen of the display's size over a copy of
// its desktop.
int RunModuleOnX11(const win16::host::ProgramOptions& options)
{
    using namespace win16;
    std::unique_ptr<host::X11Host> x11;
    const program::ReadyNotice ready(options.ready_fd);
    Uninstall uninstall;
    // The keyboard's input method composes text in the user's locale; only character types matter.
    std::setlocale(LC_CTYPE, "");
    try {
        x11 = std::make_unique<host::X11Host>("", ChosenProgram(options).mode);
        x11->SetWindowIcon(program::ModuleWindowIcon(kTobrModuleImage));
        StartPlatform(PlatformOptions{x11->ScreenWidth(), x11->ScreenHeight(), options.tick_ms,
                                      options.windows_directory});
        kernel::SetDataDirectory(options.data_directory);
        host::Install(x11.get());
        // The desktop is copied onto the screen once and not kept, since a copy would cost as much
        // as the screen. What the saver window leaves bare without saved bits keeps its last
        // picture, which nobody sees: saver mode ends with that window, and otherwise each
        // top-level window is an X window of its own showing only its part of the screen.
        x11->CaptureDesktop();
    } catch (const host::X11Error& error) {
        Complain(error.what());
        return kBadUsageStatus;
    }

    const INT code = RunEntry(options, [&x11] { return x11->ClaimDisplay(); });
    user::PresentFrame();
    x11->Finish();
    return ExitStatus(code);
}

// The saver drawn into another program's window (xscreensaver's), at that window's size; when the
// window changes its size the saver starts again at the new one.
int RunModuleInWindow(const win16::host::ProgramOptions& options)
{
    using namespace win16;
    std::optional<Window> window;
    const char* from_xscreensaver = std::getenv("XSCREENSAVER_WINDOW");
    const std::optional<std::string> named =
        options.window_id ? options.window_id
                          : (from_xscreensaver != nullptr && *from_xscreensaver != '\0' ? std::optional<std::string>(from_xscreensaver)
                                                                                        : std::nullopt);
    if (named) {
        window = host::ParseWindowId(*named);
        if (!window) {
            Complain("'" + *named + "' is not an X window id (decimal or 0x hexadecimal)");
            return kBadUsageStatus;
        }
    }
    std::unique_ptr<host::HackHost> hack;
    try {
        hack = window ? std::make_unique<host::HackHost>(*window) : std::make_unique<host::HackHost>();
    } catch (const host::X11Error& error) {
        Complain(error.what());
        return kBadUsageStatus;
    }
    const program::ReadyNotice ready(options.ready_fd);
    Uninstall uninstall;
    for (;;) {
        // Each run starts the module afresh, as a new process would: its data begins as zero, so no
        // pointer position armed at the old size wakes the new run.
        ResetSaverState();
        StartPlatform(PlatformOptions{hack->Width(), hack->Height(), options.tick_ms, options.windows_directory});
        kernel::SetDataDirectory(options.data_directory);
        host::Install(hack.get());
        hack->CaptureContents();
        const INT code = RunEntry(options);
        if (hack->TakeResized())
            continue;
        // The hack's owner ends it as a matter of course; it has nothing to say.
        const auto& end = host::EndOfRun();
        return end ? end->exit_status : static_cast<WORD>(code) & 0xFF;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace win16::host;
    ProgramOptions options;
    try {
        const char* display = std::getenv("DISPLAY");
        options = ParseProgramOptions(std::vector<std::string>(argv + 1, argv + argc),
                                      display != nullptr && *display != '\0');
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
    if (options.action == ProgramOptions::Action::Hack) {
        try {
            return RunModuleInWindow(options);
        } catch (const std::exception& error) {
            Complain(std::string("internal error: ") + error.what());
            return kInternalErrorStatus;
        }
    }

    if (options.display == ProgramOptions::Display::X11) {
        try {
            return RunModuleOnX11(options);
        } catch (const std::exception& error) {
            Complain(std::string("internal error: ") + error.what());
            return kInternalErrorStatus;
        }
    }

    Prepared prepared;
    try {
        prepared = Prepare(options);
    } catch (const std::exception& error) {
        Complain(error.what());
        return kBadUsageStatus;
    }
    try {
        return RunModule(options, std::move(prepared));
    } catch (const GifError& error) {
        Complain(error.what());
        return kBadUsageStatus;
    } catch (const std::exception& error) {
        Complain(std::string("internal error: ") + error.what());
        return kInternalErrorStatus;
    }
}
