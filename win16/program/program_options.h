#pragma once
// The options of the tobrinel program: tobrinel [OPTIONS] [--] [COMMAND-LINE].
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace win16::program {

class OptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ProgramOptions {
    // Run: the module with the command line; Watch: start the saver when the session is idle;
    // ControlPanel: the Desktop settings program; Hack: the saver drawn into a given X window.
    enum class Action { Run, Help, Version, Watch, ControlPanel, Hack };
    Action action = Action::Run;
    enum class Display { Headless, X11, Wayland };
    Display display = Display::Headless;

    int screen_width = 640;
    int screen_height = 480;
    uint32_t tick_ms = 55;
    std::string windows_directory;  // empty: the platform's default
    std::string data_directory;     // empty: the installed data beside the program (DefaultDataDirectory)
    std::optional<std::string> script_path;  // "-" is standard input
    uint32_t seconds = 10;                   // used only without a script
    std::optional<std::string> snapshot_path;
    std::optional<std::string> desktop_path;
    std::optional<std::string> record_path;
    std::optional<std::string> window_id;  // --window-id; for -root none, and XSCREENSAVER_WINDOW may name one
    std::optional<int> ready_fd;           // --ready-fd: told when the first window is on the screen
    std::string command_line;  // the words after the options, joined by single blanks, in Windows-1252
};

// The arguments after the program name. Throws OptionError with a one-line reason for an unknown
// option or a malformed value. --help and --version stop the parse where they stand.
// Without --display the host is wayland when a compositor is named (WAYLAND_DISPLAY is set), else
// x11 when an X display is (DISPLAY is set), as long as no option of the headless host is given;
// headless otherwise. The headless options are refused with --display=x11 or wayland. --watch
// watches the compositor when one is named, else the X display.
ProgramOptions ParseProgramOptions(const std::vector<std::string>& arguments, bool display_available = false,
                                   bool wayland_available = false);

}  // namespace win16::program
