/*
 * Turns one line of script text into a ScriptCommand, or into nothing for a blank or comment line.
 * ParseScriptLine sorts out the lines without a command, cuts the rest into words and hands both
 * the line and the words to a LineParser, which picks the command by its first word and checks the
 * arguments against the screen size. Words are views into the caller's line, so the commands that
 * take free text can find where their text begins. A bad line leaves as a ScriptError carrying the
 * line number, so a returned command has already passed its range checks.
 */
#include "win16/host/headless/script.h"

#include <cctype>
#include <charconv>
#include <vector>

#include "win16/host/headless/text_encoding.h"

namespace win16::host {

namespace {

// A carriage return counts as blank, so lines that end in CR LF parse like lines that end in LF.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Splits at runs of blanks without copying: the views point into text and are valid as long as its
// characters are. "click 3  4" gives "click", "3" and "4".
std::vector<std::string_view> Words(std::string_view text)
{
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i]))
            ++i;
        const size_t start = i;
        while (i < text.size() && !IsBlank(text[i]))
            ++i;
        // Blanks at the end of the text leave start equal to i, which must not add an empty word.
        if (i > start)
            words.push_back(text.substr(start, i - start));
    }
    return words;
}

std::string Lower(std::string_view text)
{
    std::string out(text);
    // std::tolower is undefined for negative values, which a plain char above 127 may be, hence
    // the cast to unsigned char.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

class LineParser {
public:
    LineParser(int line_number, ScreenSize screen) : line_number_(line_number), screen_(screen) {}

    [[noreturn]] void Fail(const std::string& what) const
    {
        throw ScriptError("script line " + std::to_string(line_number_) + ": " + what);
    }

    // least and most count the arguments without the command word, which is words[0]; words must
    // therefore not be empty, or the subtraction wraps round.
    void ExpectArguments(const std::vector<std::string_view>& words, size_t least, size_t most,
                         std::string_view usage) const
    {
        const size_t count = words.size() - 1;
        if (count < least || count > most)
            Fail("expected '" + std::string(usage) + "'");
    }

    // GCC 12 takes the inlined "text" + std::string for an overlapping copy (a false -Wrestrict).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
    uint32_t Number(std::string_view word, uint32_t max) const
    {
        uint32_t value = 0;
        // from_chars takes no leading blank or sign for an unsigned value and reports overflow as
        // an error. It stops quietly at the first foreign character, so "12x" is caught by
        // comparing end with the end of the word.
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (error != std::errc() || end != word.data() + word.size() || value > max)
            Fail("'" + std::string(word) + "' is not a number from 0 to " + std::to_string(max));
        return value;
    }
#pragma GCC diagnostic pop

    // extent is a size, so the last valid value is one less: with a width of 640, x may be 0 to
    // 639. Parsing as signed lets "-1" reach the range message instead of being called no
    // coordinate.
    int Coordinate(std::string_view word, int extent, char axis) const
    {
        int value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (error != std::errc() || end != word.data() + word.size())
            Fail("'" + std::string(word) + "' is not a coordinate");
        if (value < 0 || value >= extent)
            Fail(std::string(1, axis) + " " + std::to_string(value) + " is outside the screen (0 to " +
                 std::to_string(extent - 1) + ")");
        return value;
    }

    host::MouseButton MouseButtonNamed(std::string_view word) const
    {
        const std::string name = Lower(word);
        if (name == "left")
            return host::MouseButton::Left;
        if (name == "right")
            return host::MouseButton::Right;
        if (name == "middle")
            return host::MouseButton::Middle;
        Fail("unknown mouse button '" + std::string(word) + "' (left, right or middle)");
    }

    // The text after the command word and the one blank that ends it.
    static std::string_view RestAfterWord(std::string_view line, std::string_view word)
    {
        // The pointer difference is meaningful only because word is a view into line. For "  type
        // hi" the word starts at 2 and is 4 long, so start is 6; dropping one blank leaves " hi",
        // with the second blank kept as text.
        const size_t start = static_cast<size_t>(word.data() - line.data()) + word.size();
        std::string_view rest = line.substr(start);
        if (!rest.empty())
            rest.remove_prefix(1);
        // Strips the carriage return of a CR LF line end but leaves trailing spaces and tabs,
        // which belong to the text to type.
        while (!rest.empty() && rest.back() == '\r')
            rest.remove_suffix(1);
        return rest;
    }

    // Needs at least one word, and words cut from this same line, since RestAfterWord measures
    // from it. Each branch returns or ends in Fail, which does not return.
    ScriptCommand Parse(std::string_view line, const std::vector<std::string_view>& words) const
    {
        // Command words match in any case; the original spelling is kept for the message about an
        // unknown command.
        const std::string command = Lower(words[0]);
        if (command == "wait") {
            ExpectArguments(words, 1, 1, "wait MS");
            return script::Wait{Number(words[1], kMaxWaitMs)};
        }
        if (command == "move") {
            ExpectArguments(words, 2, 2, "move X Y");
            return script::Move{Coordinate(words[1], screen_.width, 'x'), Coordinate(words[2], screen_.height, 'y')};
        }
        if (command == "click") {
            ExpectArguments(words, 2, 3, "click X Y [left|right|middle]");
            script::Click click{Coordinate(words[1], screen_.width, 'x'), Coordinate(words[2], screen_.height, 'y')};
            // Four words are the command, X, Y and a button; with three the default of Click, the
            // left button, stands.
            if (words.size() == 4)
                click.button = MouseButtonNamed(words[3]);
            return click;
        }
        if (command == "down" || command == "up") {
            ExpectArguments(words, 1, 1, command + " left|right|middle");
            return script::Button{MouseButtonNamed(words[1]), command == "down"};
        }
        if (command == "key") {
            ExpectArguments(words, 1, 1, "key NAME");
            const auto stroke = ParseKeyName(words[1]);
            if (!stroke)
                Fail("unknown key '" + std::string(words[1]) + "'");
            return script::Key{*stroke};
        }
        if (command == "type") {
            const std::string_view text = RestAfterWord(line, words[0]);
            if (text.empty())
                Fail("expected 'type TEXT'");
            try {
                std::string encoded = Utf8ToWindows1252(text);
                // Checks the whole text now, so a character without a key is reported with its
                // line number before any of the text is typed. The ScriptError from Fail passes
                // the handler below, which takes only EncodingError.
                for (char c : encoded) {
                    if (!KeyForCharacter(static_cast<BYTE>(c)))
                        Fail("cannot type control character " + std::to_string(static_cast<unsigned char>(c)));
                }
                return script::Type{std::move(encoded)};
            } catch (const EncodingError& error) {
                // Rethrown through Fail to put the line number before the encoding message.
                Fail(error.what());
            }
        }
        if (command == "snapshot") {
            // The rest of the line is the name, so blanks inside it are kept while those at its
            // ends are dropped.
            const std::string_view file = Trim(RestAfterWord(line, words[0]));
            if (file.empty())
                Fail("expected 'snapshot FILE.png'");
            return script::Snapshot{std::string(file)};
        }
        Fail("unknown command '" + std::string(words[0]) + "'");
    }

private:
    int line_number_;
    ScreenSize screen_;
};

}  // namespace

std::optional<ScriptCommand> ParseScriptLine(std::string_view line, int line_number, ScreenSize screen)
{
    const std::string_view trimmed = Trim(line);
    // A '#' starts a comment only as the first character that is not blank; in "type #1" it is
    // text.
    if (trimmed.empty() || trimmed.front() == '#')
        return std::nullopt;
    // Passes the untrimmed line so that trailing blanks after "type" survive. The check above
    // guarantees that Words finds at least one word.
    return LineParser(line_number, screen).Parse(line, Words(line));
}

}  // namespace win16::host
