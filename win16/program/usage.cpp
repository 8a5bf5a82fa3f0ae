/*
 * Holds the whole help text as one string literal and returns it as a new string on each call,
 * without looking at options, environment or settings. Defaults, ranges and exit statuses stand in
 * it as plain words, so nothing ties them to the code that applies them: a change there needs the
 * matching change here by hand.
 */
#include "win16/program/usage.h"

namespace win16::program {

// Several figures have a counterpart in code. 640x480, 55 and 10 seconds repeat the initial values
// in ProgramOptions. For --watch, exit status 0 is what WatchForIdle returns after SIGTERM, SIGINT
// or SIGHUP, and 1 is kDisplayGoneStatus. The 18.2 Hz follows from the tick: 1000 ms / 55 ms is
// about 18.2 ticks a second. SaverLauncher spells out --display=, --windir=, --datadir=,
// --tick-ms= and -- when it starts the program again, so renaming one of them here and in the
// parser must reach it too.
std::string UsageText()
{
    // In a raw literal line breaks, blanks, quotes and backslashes are printed as typed, and so
    // would be a comment put between the delimiters. The text begins right after the opening
    // parenthesis, so no empty line comes first, and it ends with a line break of its own. A
    // closing parenthesis directly followed by a double quote would end the literal early; text
    // with that pair needs a named delimiter. In the list of options the descriptions start after
    // 26 columns, continuation lines included.
    return R"(Usage: tobrinel [OPTIONS] [--] [COMMAND-LINE]

Runs the Tobrinel screen saver module on the Win16 platform. The words after the options, joined by
single blanks, are the module's command line: /s runs the saver, /c (or anything else) its settings.

Options:
  --display=headless|x11|wayland
                          the host: wayland shows the module on the compositor named by
                          WAYLAND_DISPLAY (the saver as a session lock on every output, over black,
                          the settings as windows of the compositor); x11 shows it on the X display
                          named by DISPLAY (the saver over its desktop, the settings as windows of
                          the desktop); headless runs on a virtual screen with a virtual clock. The
                          default is wayland when WAYLAND_DISPLAY is set, else x11 when DISPLAY is
                          set, as long as no headless option (--screen, --script, --seconds,
                          --snapshot, --desktop, --record) is given; headless otherwise
  --screen=WxH            headless screen size, each side 64 to 4096 (default 640x480)
  --windir=DIR            the Windows directory, where control.ini lives: a folder, or made in an
                          existing one (default $XDG_CONFIG_HOME/tobrinel, or ~/.config/tobrinel)
  --datadir=DIR           the installed data, the help file (default share/tobrinel beside the
                          program's bin/ folder)
  --script=FILE           headless input script (a file of at most 16 MiB); - (standard input), a FIFO
                          or a device is read as the run goes
  --seconds=N             without a script: after N seconds of virtual time (0 to 86400, default 10)
                          press a key, as a returning user would
  --snapshot=FILE.png     the screen as PNG when the script or the seconds are used up (before that
                          key), or when the module ends
  --desktop=FILE.png      the picture under the saver, tiled over the screen (default: a drawn desktop)
  --record=FILE.gif       an animated GIF of the run, one frame per change of the screen
  --tick-ms=N             the timer resolution, 1 to 1000 (default 55, the 18.2 Hz clock of Windows 3.x)
  --watch                 start the saver (/s) when the session has had no input for the Desktop's
                          time-out: win.ini [windows] ScreenSaveActive (default 1) and
                          ScreenSaveTimeOut in seconds (default 120); idle as the Wayland compositor
                          counts it (ext-idle-notify-v1) where the saver would run on Wayland, else as
                          the X server does; runs until SIGTERM
  --control-panel         the Desktop settings of the screen saver: its name, Aktiv, the delay in
                          minutes (1 to 99) with a spin control, Testen (/s), Einrichten... (/c);
                          OK writes ScreenSaveActive and ScreenSaveTimeOut to win.ini
  --window-id=ID, -root   an xscreensaver hack: the saver drawn into the X window ID (decimal or 0x hex;
                          XSCREENSAVER_WINDOW names it when no ID is given) or the root, at its size,
                          without input or grabs; SIGTERM ends it. As xscreensaver and its peers
                          pass them, --root and -window-id ID or --window-id ID work too
  --ready-fd=N            once the first frame showing a window of the program is on the screen,
                          write a newline to the open file descriptor N and close it (not with --watch)
  --help                  this text
  --version               the version, one line

Script lines (# starts a comment; coordinates are screen pixels):
  wait MS                 let MS milliseconds of virtual time pass
  move X Y                move the pointer
  click X Y [left|right|middle]
  down BUTTON, up BUTTON  press or release a mouse button where the pointer is
  key NAME                a letter, a digit, Enter, Escape, Tab, Space, Backspace, Delete, Home, End,
                          PageUp, PageDown, Left, Right, Up, Down or F1..F12, with optional Shift+,
                          Ctrl+ and Alt+ prefixes
  type TEXT               type the text (UTF-8, delivered as Windows-1252 characters)
  snapshot FILE.png       write the screen now

Exit status: the module's exit code (0 when the saver ends, 1 after the settings dialog);
  2    a bad option, script line or output file, or an X display or Wayland compositor that
       cannot be used
  3    on X: the keyboard or the pointer is held by another program (the saver shows nothing
       after trying for about two seconds), or was taken from the running saver; on Wayland:
       another program holds the session lock (the saver shows nothing), the compositor ended
       the lock, or it has none and the saver is protected
  4    on X: the display went away during the run; on Wayland: the compositor did
  124  the host ended a run still going after the script (or the wake-up key of --seconds)
--control-panel: 1 when OK saved the settings, else 0. --watch and a hack: 0 when a signal ended
them, 1 when the X display (or, for --watch, the compositor) went away; --watch: 2 also when the
compositor has no idle notification.
)";
}

}  // namespace win16::program
