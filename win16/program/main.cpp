// tobrinel: the platform's loader and the screen-saver host in one.
#include <unistd.h>

#include <clocale>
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
#include "win16/host/headless/desktop.h"
#include "win16/host/headless/headless_host.h"
#include "win16/host/headless/png_file.h"
#include "win16/host/headless/program_options.h"
#include "win16/host/hack/hack_host.h"
#include "win16/host/wayland/connection/wayland_error.h"
#include "win16/host/wayland/wayland_host.h"
#include "win16/host/x11/x11_error.h"
#include "win16/host/x11/x11_host.h"
#include "win16/kernel/data_directory.h"
#include "win16/kernel/module.h"
#include "win16/platform.h"
#include "win16/kernel/program_launcher.h"
#include "win16/program/module_icon.h"
#include "win16/program/program_files.h"
#include "win16/program/ready_notice.h"
#include "win16/program/saver_launcher.h"
#include "win16/program/saver_protection.h"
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

struct ModuleOutcome {
    INT code = 0;
    std::optional<win16::host::RunEnded> ended;
};

// What the host runs: the saver module with its command line, or the Desktop settings program,
// which is given the saver's description.
struct Program {
    const win16::ModuleImage* image;
    INT (*entry)(HINSTANCE, HINSTANCE, LPSTR, INT);
    std::string command_line;
};

Program ChosenProgram(const win16::host::ProgramOptions& options)
{
    if (options.action == win16::host::ProgramOptions::Action::ControlPanel)
        return {&kDesktopModuleImage, DesktopMain, kTobrModuleImage.definition.description};
    return {&kTobrModuleImage, WinMain, options.command_line};
}

// The program's entry with the host already installed. claim_display, when given, tells whether
// the saver is the first of ours on its display; a later one is a second instance, whatever
// Windows directory each uses.
ModuleOutcome RunEntry(const win16::host::ProgramOptions& options, const std::function<bool()>& claim_display = {})
{
    using namespace win16;
    const Program program = ChosenProgram(options);
    kernel::SetProgramLauncher(program::SaverLauncher(options));
    kernel::StartedInstance started = kernel::StartInstance(*program.image);
    if (claim_display && program.image == &kTobrModuleImage && !claim_display() && started.previous == 0)
        started.previous = kernel::kInstanceOfOtherProcess;
    std::vector<char> command_line(program.command_line.begin(), program.command_line.end());
    command_line.push_back('\0');
    ModuleOutcome outcome;
    try {
        outcome.code = program.entry(started.instance, started.previous, command_line.data(), SW_SHOWNORMAL);
    } catch (const host::RunEnded& why) {
        outcome.ended = why;
    }
    kernel::EndInstance(started.instance);
    return outcome;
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
    program::ReadyNotice shown(headless, options.ready_fd);
    host::Install(&shown);
    Uninstall uninstall;
    // The screen as the module finds it is the recording's first picture.
    user::PresentFrame();

    const ModuleOutcome outcome = RunEntry(options);
    if (!outcome.ended) {
        user::PresentFrame();
        headless.ModuleEnded();
        return static_cast<WORD>(outcome.code) & 0xFF;
    }
    Complain(outcome.ended->what());
    try {
        user::PresentFrame();
        headless.Finish();
    } catch (const host::RunEnded& also) {
        Complain(also.what());
    }
    return outcome.ended->ExitStatus();
}

// The module on the X display named by DISPLAY, on a screen of the display's size over a copy of
// its desktop.
int RunModuleOnX11(const win16::host::ProgramOptions& options)
{
    using namespace win16;
    std::unique_ptr<host::X11Host> x11;
    std::unique_ptr<program::ReadyNotice> shown;
    Uninstall uninstall;
    // The keyboard's input method composes text in the user's locale; only character types matter.
    std::setlocale(LC_CTYPE, "");
    try {
        x11 = std::make_unique<host::X11Host>("");
        x11->SetWindowIcon(program::ModuleWindowIcon(kTobrModuleImage));
        StartPlatform(PlatformOptions{x11->ScreenWidth(), x11->ScreenHeight(), options.tick_ms,
                                      options.windows_directory});
        kernel::SetDataDirectory(options.data_directory);
        shown = std::make_unique<program::ReadyNotice>(*x11, options.ready_fd);
        host::Install(shown.get());
        // The desktop is copied onto the screen once and not kept, since a copy would cost as much
        // as the screen. What the saver window leaves bare without saved bits keeps its last
        // picture, which nobody sees: saver mode ends with that window, and otherwise each
        // top-level window is an X window of its own showing only its part of the screen.
        x11->CaptureDesktop();
    } catch (const host::X11Error& error) {
        Complain(error.what());
        return kBadUsageStatus;
    }

    const ModuleOutcome outcome = RunEntry(options, [&x11] { return x11->ClaimDisplay(); });
    if (!outcome.ended)
        user::PresentFrame();
    x11->Finish();
    if (!outcome.ended)
        return static_cast<WORD>(outcome.code) & 0xFF;
    Complain(outcome.ended->what());
    return outcome.ended->ExitStatus();
}

bool RunsTheSaver(const win16::host::ProgramOptions& options)
{
    return options.action == win16::host::ProgramOptions::Action::Run &&
           GetRunMode(options.command_line.c_str()) == RUN_SAVER;
}

// The module on the Wayland compositor named by WAYLAND_DISPLAY: the saver locks the session, and
// only a module that ends normally unlocks it.
int RunModuleOnWayland(const win16::host::ProgramOptions& options)
{
    using namespace win16;
    std::unique_ptr<host::WaylandHost> wayland;
    Uninstall uninstall;
    try {
        wayland = std::make_unique<host::WaylandHost>(RunsTheSaver(options) ? host::WaylandHost::Mode::Saver
                                                                            : host::WaylandHost::Mode::Configure);
    } catch (const host::WaylandError& error) {
        Complain(error.what());
        return kBadUsageStatus;
    }
    StartPlatform(PlatformOptions{wayland->ScreenWidth(), wayland->ScreenHeight(), options.tick_ms,
                                  options.windows_directory});
    kernel::SetDataDirectory(options.data_directory);
    wayland->SetSaverProtected(program::SaverIsProtected());
    program::ReadyNotice shown(*wayland, options.ready_fd);
    host::Install(&shown);
    wayland->Start();

    const ModuleOutcome outcome = RunEntry(options, [&wayland] { return wayland->ClaimSession(); });
    if (outcome.ended) {
        Complain(outcome.ended->what());
        return outcome.ended->ExitStatus();
    }
    try {
        wayland->Unlock();
    } catch (const host::RunEnded& gone) {
        Complain(gone.what());
        return gone.ExitStatus();
    }
    return static_cast<WORD>(outcome.code) & 0xFF;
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
    program::ReadyNotice shown(*hack, options.ready_fd);
    Uninstall uninstall;
    for (;;) {
        // Each run starts the module afresh, as a new process would: its data begins as zero, so no
        // pointer position armed at the old size wakes the new run.
        ResetSaverState();
        StartPlatform(PlatformOptions{hack->Width(), hack->Height(), options.tick_ms, options.windows_directory});
        kernel::SetDataDirectory(options.data_directory);
        host::Install(&shown);
        hack->CaptureContents();
        const ModuleOutcome outcome = RunEntry(options);
        if (hack->TakeResized())
            continue;
        if (!outcome.ended)
            return static_cast<WORD>(outcome.code) & 0xFF;
        return outcome.ended->ExitStatus();
    }
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace win16::host;
    ProgramOptions options;
    try {
        const char* display = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        options = ParseProgramOptions(std::vector<std::string>(argv + 1, argv + argc),
                                      display != nullptr && *display != '\0', wayland != nullptr && *wayland != '\0');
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
        std::printf("tobrinel %s\n%s\n", TOBRINEL_VERSION, kTobrModuleImage.definition.description);
        return 0;
    }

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

    if (options.display != ProgramOptions::Display::Headless) {
        try {
            return options.display == ProgramOptions::Display::Wayland ? RunModuleOnWayland(options)
                                                                        : RunModuleOnX11(options);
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
    } catch (const win16::host::RunEnded& ended) {
        Complain(ended.what());
        return ended.ExitStatus();
    } catch (const GifError& error) {
        Complain(error.what());
        return kBadUsageStatus;
    } catch (const std::exception& error) {
        Complain(std::string("internal error: ") + error.what());
        return kInternalErrorStatus;
    }
}
