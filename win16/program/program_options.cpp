/*
 * Turns the program's argument words into ProgramOptions: one pass over the leading options, then
 * the decisions that depend on several of them, which are conflicts, the display and the module's
 * command line. Options end at "--" or at the first word that does not look like one, and the
 * words from there on belong to the module. Bad input leaves as an OptionError. The conflict
 * checks wait for the end of the loop, so the order of the options does not matter to them; --help
 * and --version return on sight and skip those checks.
 */
#include "win16/program/program_options.h"

#include <charconv>
#include <limits>
#include <string_view>

#include "win16/host/headless/text_encoding.h"

namespace win16::program {

namespace {

constexpr int kMinScreenSide = 64;
constexpr int kMaxScreenSide = 4096;
constexpr uint32_t kMaxTickMs = 1000;
constexpr uint32_t kMaxSeconds = 86400;

std::optional<uint32_t> Number(std::string_view text)
{
    uint32_t value = 0;
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    // Conversion stops at the first character that is no digit, so "12a" leaves end short of the
    // text and is refused. A minus sign does not parse for an unsigned type, and a value above
    // 4294967295 comes back as an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Both ends of the range are allowed. Malformed text and a number out of range give the same
// message.
uint32_t NumberInRange(std::string_view option, std::string_view text, uint32_t min, uint32_t max)
{
    const auto value = Number(text);
    if (!value || *value < min || *value > max)
        throw OptionError(std::string(option) + " takes a whole number from " + std::to_string(min) + " to " +
                          std::to_string(max) + ", not '" + std::string(text) + "'");
    return *value;
}

void ParseScreen(std::string_view text, ProgramOptions& options)
{
    // "640x480" splits at the first x into 640 and 480. In "640x480x8" the second x stays in the
    // height part, where Number refuses it; with no x at all both sides are empty and the range
    // check fails.
    const size_t x = text.find_first_of("xX");
    const auto width = x == std::string_view::npos ? std::nullopt : Number(text.substr(0, x));
    const auto height = x == std::string_view::npos ? std::nullopt : Number(text.substr(x + 1));
    auto in_range = [](std::optional<uint32_t> side) {
        return side && *side >= static_cast<uint32_t>(kMinScreenSide) && *side <= static_cast<uint32_t>(kMaxScreenSide);
    };
    if (!in_range(width) || !in_range(height))
        throw OptionError("--screen takes WIDTHxHEIGHT, each from " + std::to_string(kMinScreenSide) + " to " +
                          std::to_string(kMaxScreenSide) + ", not '" + std::string(text) + "'");
    // The range check has bounded both sides, so the casts lose nothing.
    options.screen_width = static_cast<int>(*width);
    options.screen_height = static_cast<int>(*height);
}

std::string NonEmpty(std::string_view option, std::string_view value)
{
    if (value.empty())
        throw OptionError(std::string(option) + " needs a file name");
    return std::string(value);
}

}  // namespace

ProgramOptions ParseProgramOptions(const std::vector<std::string>& arguments, bool display_available,
                                   bool wayland_available)
{
    ProgramOptions options;
    // A flag of its own, because 0 is a valid number of seconds and cannot stand for "not given".
    bool seconds_given = false;
    // Kept apart from options.display so that a display the user named can be told from one chosen
    // here.
    std::optional<ProgramOptions::Display> display;
    std::optional<std::string> headless_option;  // the first option only the headless host has
    size_t i = 0;
    for (; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--") {
            // Steps past the "--" itself; the words after it go to the module even when they begin
            // with two dashes.
            ++i;
            break;
        }
        // The ways xscreensaver and its peers ask a hack to draw: on the screen, or into a window
        // whose id is the next word (xscreensaver's settings pass both, the window winning).
        if (argument == "-root" || argument == "--root") {
            options.action = ProgramOptions::Action::Hack;
            continue;
        }
        if (argument == "-window-id" || argument == "--window-id") {
            // Takes the next word as the id, whatever it looks like. The form --window-id=ID does
            // not match here and is handled with the valued options below.
            if (++i == arguments.size())
                throw OptionError(std::string(argument) + " needs a window id");
            options.window_id = arguments[i];
            options.action = ProgramOptions::Action::Hack;
            continue;
        }
        // The index stays on this word, so it becomes the first of the module's command line. The
        // single-dash -root and -window-id have to be caught before this test, or they would end
        // the options too.
        if (!argument.starts_with("--"))
            break;
        const size_t equals = argument.find('=');
        // Without "=" the position is npos and the name is the whole word. Only the first "="
        // splits, so --snapshot=a=b.png gives the value "a=b.png".
        const std::string_view name = argument.substr(0, equals);
        const bool has_value = equals != std::string_view::npos;
        const std::string_view value = has_value ? argument.substr(equals + 1) : std::string_view();

        if (name == "--help" || name == "--version") {
            if (has_value)
                throw OptionError(std::string(name) + " takes no value");
            options.action = name == "--help" ? ProgramOptions::Action::Help : ProgramOptions::Action::Version;
            return options;
        }
        if (name == "--watch" || name == "--control-panel") {
            if (has_value)
                throw OptionError(std::string(name) + " takes no value");
            options.action = name == "--watch" ? ProgramOptions::Action::Watch : ProgramOptions::Action::ControlPanel;
            continue;
        }
        // A new valued option needs an entry here and a branch in the chain below: without the
        // entry it is refused as unknown, without the branch it is accepted and does nothing.
        static constexpr std::string_view kValued[] = {"--display", "--screen",   "--windir",    "--script",
                                                       "--seconds", "--snapshot", "--tick-ms",   "--desktop",
                                                       "--record",  "--datadir",  "--window-id", "--ready-fd"};
        bool known = false;
        for (std::string_view option : kValued)
            known = known || option == name;
        if (!known)
            throw OptionError("unknown option '" + std::string(argument) + "' (see --help)");
        if (!has_value)
            throw OptionError(std::string(name) + " needs a value: " + std::string(name) + "=...");

        // Whatever is not listed here counts as headless only, --screen and --record for example.
        // An option meant for other displays must be added, or it will be refused beside
        // --display=x11 and will turn off the automatic choice of a display.
        if (name != "--display" && name != "--windir" && name != "--datadir" && name != "--tick-ms" &&
            name != "--window-id" && name != "--ready-fd" && !headless_option)
            headless_option = std::string(name);
        if (name == "--display") {
            if (value == "x11")
                display = ProgramOptions::Display::X11;
            else if (value == "wayland")
                display = ProgramOptions::Display::Wayland;
            else if (value == "headless")
                display = ProgramOptions::Display::Headless;
            else
                throw OptionError("unknown display '" + std::string(value) + "' (headless, x11 or wayland)");
        } else if (name == "--screen") {
            ParseScreen(value, options);
        } else if (name == "--windir") {
            if (value.empty())
                throw OptionError("--windir needs a directory");
            options.windows_directory = value;
        } else if (name == "--window-id") {
            options.window_id = NonEmpty(name, value);
            options.action = ProgramOptions::Action::Hack;
        } else if (name == "--datadir") {
            if (value.empty())
                throw OptionError("--datadir needs a directory");
            options.data_directory = value;
        } else if (name == "--script") {
            options.script_path = NonEmpty(name, value);
        } else if (name == "--seconds") {
            options.seconds = NumberInRange(name, value, 0, kMaxSeconds);
            seconds_given = true;
        } else if (name == "--snapshot") {
            options.snapshot_path = NonEmpty(name, value);
        } else if (name == "--tick-ms") {
            options.tick_ms = NumberInRange(name, value, 1, kMaxTickMs);
        } else if (name == "--desktop") {
            options.desktop_path = NonEmpty(name, value);
        } else if (name == "--record") {
            options.record_path = NonEmpty(name, value);
        } else if (name == "--ready-fd") {
            // The upper bound keeps the cast to int within range.
            options.ready_fd = static_cast<int>(NumberInRange(name, value, 0, std::numeric_limits<int>::max()));
        }
    }
    if (seconds_given && options.script_path)
        throw OptionError("--script and --seconds cannot be used together");
    // Applies only to a display the user named. A headless option without --display passes here
    // and steers the choice further down.
    if (display && display != ProgramOptions::Display::Headless && headless_option)
        throw OptionError(*headless_option + " belongs to the headless display, not to --display=" +
                          (display == ProgramOptions::Display::X11 ? "x11" : "wayland"));
    if (options.action == ProgramOptions::Action::Watch) {
        // The headless option is tested again because the check above lets it through when no
        // display was named.
        if (headless_option || display == ProgramOptions::Display::Headless)
            throw OptionError("--watch watches an X display or a Wayland compositor; " +
                              (headless_option ? *headless_option : std::string("--display=headless")) +
                              " cannot go with it");
        if (i < arguments.size())
            throw OptionError("--watch takes no command line, not '" + arguments[i] + "'");
        if (options.ready_fd)
            throw OptionError("--watch shows nothing of its own; --ready-fd cannot go with it");
        // Wayland is preferred; otherwise X11 is taken without asking display_available, so a
        // watch is not left with the headless display.
        options.display =
            display.value_or(wayland_available ? ProgramOptions::Display::Wayland : ProgramOptions::Display::X11);
        return options;
    }
    // A named display wins, then Wayland, then X11. A headless option rules out both automatic
    // choices: with --snapshot=a.png alone, options.display keeps its initial value even on a
    // running desktop.
    if (display)
        options.display = *display;
    else if (wayland_available && !headless_option)
        options.display = ProgramOptions::Display::Wayland;
    else if (display_available && !headless_option)
        options.display = ProgramOptions::Display::X11;
    if (options.action == ProgramOptions::Action::Hack) {
        if (headless_option || display == ProgramOptions::Display::Headless)
            throw OptionError("--window-id and -root draw on the X display; " +
                              (headless_option ? *headless_option : std::string("--display=headless")) +
                              " cannot go with them");
        if (i < arguments.size())
            throw OptionError("--window-id and -root take no command line, not '" + arguments[i] + "'");
        // Replaces the choice made above, which is Wayland whenever a compositor was found and no
        // display named.
        options.display = ProgramOptions::Display::X11;
        // ChosenProgram picks the hack mode only when GetRunMode takes the command line for a
        // saver run, so a fixed one is set here.
        options.command_line = "/s";
        return options;
    }
    if (options.action == ProgramOptions::Action::ControlPanel) {
        if (i < arguments.size())
            throw OptionError("--control-panel takes no command line, not '" + arguments[i] + "'");
        // The command line is left unset: ChosenProgram hands the settings program the saver's
        // description instead.
        return options;
    }

    std::string command_line;
    for (; i < arguments.size(); ++i) {
        // Words are joined by single spaces and their quoting is not kept: "/s" and "a b" arrive
        // as "/s a b", the same as three separate words.
        if (!command_line.empty())
            command_line += ' ';
        command_line += arguments[i];
    }
    try {
        // The conversion error is turned into an OptionError because that is the one type main
        // catches around the parsing, to complain and exit with the bad-usage status.
        options.command_line = host::Utf8ToWindows1252(command_line);
    } catch (const host::EncodingError& error) {
        throw OptionError(std::string("the command line is not Windows-1252 text: ") + error.what());
    }
    return options;
}

}  // namespace win16::program
