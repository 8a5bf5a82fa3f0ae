/*
 * Checks how ParseProgramOptions turns the words of a command line into an action, a display,
 * option values and the command line handed to the module. Whether an X display or a Wayland
 * compositor is present is passed in as two flags, so the choice of host is tested with neither of
 * them running. The larger tests are tables walked in a loop, and a failure names its row by index
 * or by arguments. Input that is accepted comes back as a ProgramOptions value, and input that is
 * refused arrives as an OptionError whose text is matched in part. Limits are tested from both
 * sides, the last good value in one test and the first bad one in another.
 */
#include <gtest/gtest.h>

#include "win16/program/program_options.h"

namespace win16::program {
namespace {

using Args = std::vector<std::string>;

// What a command line asks for: the action, the host it runs on and the module's command line.
// What the defaults and the values then do to a run, the end-to-end run options show.
TEST(ProgramOptions, ACommandLineChoosesTheActionTheHostAndTheModulesCommandLine)
{
    using A = ProgramOptions::Action;
    using D = ProgramOptions::Display;
    // The last field has a default, so rows that end at the command line describe a machine
    // without a Wayland compositor.
    struct Case {
        Args args;
        bool display_available;
        A action;
        D display;
        std::string command_line;
        bool wayland_available = false;
    };
    // Rows come in pairs that differ in one input, so keep both halves when changing one. "/s"
    // alone gives Headless with no display, X11 with one, and Wayland as soon as a compositor is
    // there, with or without X. A --display option overrides that choice in both directions: x11
    // holds without a display being available, and headless holds with one.
    const Case cases[] = {
        {{"/s"}, false, A::Run, D::Headless, "/s"},
        {{"/s"}, true, A::Run, D::X11, "/s"},
        {{"--windir=/tmp/w", "--datadir=/tmp/d", "--tick-ms=10", "--ready-fd=3", "/s"}, true, A::Run, D::X11, "/s"},
        {{"--display=headless", "/s"}, true, A::Run, D::Headless, "/s"},
        {{"--display=x11", "/c"}, false, A::Run, D::X11, "/c"},
        // Asking for a headless output means the headless host even where there is a display.
        {{"--snapshot=a.png", "/s"}, true, A::Run, D::Headless, "/s"},
        {{"--seconds=3", "/s"}, true, A::Run, D::Headless, "/s"},
        // The watcher and a hack are X programs where no compositor is named; a hack runs the saver.
        {{"--windir=/tmp/w", "--watch"}, false, A::Watch, D::X11, ""},
        {{"--window-id=0x1200007"}, false, A::Hack, D::X11, "/s"},
        {{"--windir=/tmp/w", "-root"}, false, A::Hack, D::X11, "/s"},
        {{"--control-panel"}, false, A::ControlPanel, D::Headless, ""},
        {{"--control-panel"}, true, A::ControlPanel, D::X11, ""},
        // XWayland names an X display beside the compositor: the compositor is the session's own.
        {{"/s"}, true, A::Run, D::Wayland, "/s", true},
        {{"/s"}, false, A::Run, D::Wayland, "/s", true},
        {{"--display=x11", "/s"}, true, A::Run, D::X11, "/s", true},
        {{"--display=wayland", "/s"}, false, A::Run, D::Wayland, "/s"},
        {{"--snapshot=a.png", "/s"}, true, A::Run, D::Headless, "/s", true},
        // The watcher counts the session's input where the session is; a hack draws on X all the same.
        {{"--watch"}, true, A::Watch, D::Wayland, "", true},
        {{"--display=x11", "--watch"}, true, A::Watch, D::X11, "", true},
        {{"--display=wayland", "--watch"}, true, A::Watch, D::Wayland, ""},
        {{"-root"}, true, A::Hack, D::X11, "/s", true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // Both availability flags are passed here; the other tests leave them at the defaults of
        // the function.
        const ProgramOptions options = ParseProgramOptions(c.args, c.display_available, c.wayland_available);
        EXPECT_EQ(options.action, c.action) << "case " << i;
        EXPECT_EQ(options.display, c.display) << "case " << i;
        EXPECT_EQ(options.command_line, c.command_line) << "case " << i;
    }
}

// Nine options in one call, each given a value of its own, so a value stored in the wrong member
// shows up.
TEST(ProgramOptions, GoodOptions)
{
    const ProgramOptions options =
        ParseProgramOptions({"--display=headless", "--screen=800x600", "--windir=/tmp/w", "--script=run.txt",
                             "--snapshot=out.png", "--tick-ms=1", "--desktop=d.png", "--record=r.gif",
                             "--datadir=/tmp/d", "/c"});
    EXPECT_EQ(options.screen_width, 800);
    EXPECT_EQ(options.screen_height, 600);
    EXPECT_EQ(options.windows_directory, "/tmp/w");
    EXPECT_EQ(options.data_directory, "/tmp/d");
    EXPECT_EQ(options.script_path, "run.txt");
    EXPECT_EQ(options.snapshot_path, "out.png");
    EXPECT_EQ(options.tick_ms, 1u);
    EXPECT_EQ(options.desktop_path, "d.png");
    EXPECT_EQ(options.record_path, "r.gif");
    EXPECT_EQ(options.command_line, "/c");

    // The ends of the ranges are accepted: 0 and 86400 for --seconds, 1 and 1000 for --tick-ms.
    // Their neighbours 86401, 0 and 1001 are refused in BadOptionsNameTheProblem.
    EXPECT_EQ(ParseProgramOptions({"--seconds=0"}).seconds, 0u);
    EXPECT_EQ(ParseProgramOptions({"--seconds=86400"}).seconds, 86400u);
    EXPECT_EQ(ParseProgramOptions({"--tick-ms=1000"}).tick_ms, 1000u);
    // 64 is the smallest width and 4096 the largest height tested as good; 63x480 and 640x4097 are
    // refused further down.
    EXPECT_EQ(ParseProgramOptions({"--screen=64x4096"}).screen_height, 4096);
    // A lone dash is kept as the path unchanged; the parser does not take it for a missing value
    // or an option.
    EXPECT_EQ(ParseProgramOptions({"--script=-"}).script_path, "-");
    EXPECT_EQ(ParseProgramOptions({"--ready-fd=0"}).ready_fd, 0);
    // The largest value of a signed 32-bit int is still a valid number for this option, while
    // 2147483648, one more, is refused.
    EXPECT_EQ(ParseProgramOptions({"--ready-fd=2147483647"}).ready_fd, 2147483647);
    EXPECT_FALSE(ParseProgramOptions({"/s"}).ready_fd);
}

// The first word that is not an option ends the options, and from there on words are joined with
// one space. "/c:1234 --screen=1x1" therefore reaches the module whole, although --screen=1x1
// would be refused as an option.
TEST(ProgramOptions, CommandLineIsTheWordsAfterTheOptions)
{
    struct Case {
        Args args;
        std::string command_line;
    };
    // A "--" also ends the options and is itself dropped, so "--seconds=3" after it is text for
    // the module. The rows {"/s", "x"} and {"/s x"} give the same string: the borders between
    // words are lost in the joining.
    const Case cases[] = {
        {{}, ""},
        {{"/s"}, "/s"},
        {{"/s", "x"}, "/s x"},
        {{"/s x"}, "/s x"},
        {{"--seconds=3", "-s"}, "-s"},
        {{"--", "--seconds=3"}, "--seconds=3"},
        {{"/c:1234", "--screen=1x1"}, "/c:1234 --screen=1x1"},
        {{"\xC3\xBC"}, "\xFC"},  // UTF-8 on the machine, Windows-1252 for the module
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(ParseProgramOptions(cases[i].args).command_line, cases[i].command_line) << "case " << i;
}

// In the forms xscreensaver and its peers pass: xscreensaver 6 runs "-root" as "--root", its
// settings run the preview as "--root --window-id 0x...".
TEST(ProgramOptions, AHackDrawsTheSaverIntoAWindow)
{
    // The id is compared as the text that was typed. 0x1200007 and 18874375 are the same number,
    // yet each row expects its own spelling back, and nullopt stands for a run that named no
    // window.
    struct Case {
        Args args;
        std::optional<std::string> window_id;
    };
    // The id may follow an equals sign or be the next word, after one dash or two, and -root may
    // come before or after it.
    const Case cases[] = {
        {{"-root"}, std::nullopt},
        {{"--root"}, std::nullopt},
        {{"--windir=/tmp/w", "-root"}, std::nullopt},
        {{"--window-id=0x1200007"}, "0x1200007"},
        {{"--window-id", "0x1200007"}, "0x1200007"},
        {{"-window-id", "18874375"}, "18874375"},
        {{"--root", "--window-id", "0x400EE5"}, "0x400EE5"},
        {{"-window-id", "0x400EE5", "-root"}, "0x400EE5"},
    };
    for (const Case& c : cases) {
        // No availability flags are passed, and X11 is still expected: the hack's display does not
        // depend on what the machine offers.
        const ProgramOptions options = ParseProgramOptions(c.args);
        EXPECT_EQ(options.action, ProgramOptions::Action::Hack) << ::testing::PrintToString(c.args);
        EXPECT_EQ(options.window_id, c.window_id) << ::testing::PrintToString(c.args);
        EXPECT_EQ(options.display, ProgramOptions::Display::X11) << ::testing::PrintToString(c.args);
        EXPECT_EQ(options.command_line, "/s") << ::testing::PrintToString(c.args);
    }
}

// Words are read from left to right. --version ends the parse before --bogus could be refused,
// while after "/s" the word --help belongs to the module and the action stays Run.
TEST(ProgramOptions, HelpAndVersionStopTheParse)
{
    EXPECT_EQ(ParseProgramOptions({"--help"}).action, ProgramOptions::Action::Help);
    EXPECT_EQ(ParseProgramOptions({"--version", "--bogus"}).action, ProgramOptions::Action::Version);
    EXPECT_EQ(ParseProgramOptions({"/s", "--help"}).action, ProgramOptions::Action::Run);
}

TEST(ProgramOptions, BadOptionsNameTheProblem)
{
    struct Case {
        Args args;
        std::string reason;  // a part of the message
    };
    // Options that exclude each other appear in both orders where the parser could notice the
    // clash early or late, as with --script and --seconds. 99999999999999999999 is larger than 64
    // bits can hold and has to be refused, not wrapped into the range. In the last two rows the
    // byte FF is not valid UTF-8, and E2 98 83 is valid but decodes to U+2603, which Windows-1252
    // does not have.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--display=x11", "--snapshot=a.png"}, "--snapshot belongs to the headless display, not to --display=x11"},
        {{"--script=a.txt", "--display=x11"}, "--script belongs to the headless display"},
        {{"--display=wayland", "--screen=800x600"}, "--screen belongs to the headless display, not to --display=wayland"},
        {{"--display=wl"}, "unknown display 'wl' (headless, x11 or wayland)"},
        {{"--screen=640"}, "--screen takes WIDTHxHEIGHT"},
        {{"--screen=63x480"}, "not '63x480'"},
        {{"--screen=640x4097"}, "not '640x4097'"},
        {{"--screen=x480"}, "--screen"},
        {{"--screen=640x480x2"}, "--screen"},
        {{"--tick-ms=0"}, "--tick-ms takes a whole number from 1 to 1000"},
        {{"--tick-ms=1001"}, "--tick-ms"},
        {{"--tick-ms=5ms"}, "not '5ms'"},
        {{"--tick-ms=-5"}, "--tick-ms"},
        {{"--seconds=86401"}, "--seconds takes a whole number from 0 to 86400"},
        {{"--seconds="}, "--seconds"},
        {{"--seconds=+3"}, "--seconds"},
        {{"--seconds=99999999999999999999"}, "--seconds"},
        {{"--script=a.txt", "--seconds=3"}, "--script and --seconds cannot be used together"},
        {{"--seconds=3", "--script=a.txt"}, "--script and --seconds cannot be used together"},
        {{"--screen"}, "--screen needs a value"},
        {{"--snapshot="}, "--snapshot needs a file name"},
        {{"--windir="}, "--windir needs a directory"},
        {{"--datadir="}, "--datadir needs a directory"},
        {{"--help=yes"}, "--help takes no value"},
        {{"--watch=1"}, "--watch takes no value"},
        {{"-root", "--snapshot=a.png"}, "--snapshot cannot go with them"},
        {{"-root", "/c"}, "take no command line, not '/c'"},
        {{"--root", "-window-id"}, "-window-id needs a window id"},
        {{"--window-id"}, "--window-id needs a window id"},
        {{"--watch", "/s"}, "--watch takes no command line, not '/s'"},
        {{"--watch", "--snapshot=a.png"}, "--snapshot cannot go with it"},
        {{"--display=headless", "--watch"}, "--watch watches an X display or a Wayland compositor"},
        {{"--ready-fd=-1"}, "--ready-fd takes a whole number from 0 to 2147483647"},
        {{"--ready-fd=2147483648"}, "--ready-fd"},
        {{"--ready-fd=3", "--watch"}, "--ready-fd cannot go with it"},
        {{"/s", "\xFF"}, "not Windows-1252"},
        {{"\xE2\x98\x83"}, "U+2603"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        try {
            // The result is dropped because a row passes by throwing. Coming back from the call
            // leads to the ADD_FAILURE below, and an exception of another type is not caught here.
            ParseProgramOptions(cases[i].args);
            ADD_FAILURE() << "case " << i << " was accepted";
        } catch (const OptionError& error) {
            const std::string message = error.what();
            // Looks for the reason anywhere in the message, so the surrounding wording may change
            // without touching the table.
            EXPECT_NE(message.find(cases[i].reason), std::string::npos) << "case " << i << ": " << message;
            // The message has to stay on a single line.
            EXPECT_EQ(message.find('\n'), std::string::npos) << "case " << i;
        }
    }
}

}  // namespace
}  // namespace win16::program
