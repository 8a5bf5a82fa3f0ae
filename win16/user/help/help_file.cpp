/*
 * Parses the help text format in one pass and yields either the finished file or the first error
 * with its line number. Run cuts the input into lines; Line converts each one to Windows-1252 and
 * passes it to Title, to Topic or into the paragraph gathered in paragraph_. That paragraph moves
 * into the latest topic at a blank line, at the next .topic or at the end of the input. A Parser
 * serves a single parse, because Run moves file_ out when it succeeds.
 */
#include "win16/user/help/help_file.h"

#include <charconv>

#include "win16/core/windows1252.h"

namespace win16::user {

namespace {

// One line of UTF-8 as Windows-1252; nullopt when it is malformed or holds a character the code
// page lacks or a control character (tabs count as blanks).
std::optional<std::string> LineToWindows1252(std::string_view utf8)
{
    auto line = Windows1252FromUtf8(utf8);
    if (!line)
        return std::nullopt;
    // The range test needs unsigned values: where char is signed, the byte 0xE9 would read as -23
    // and be refused as a control character.
    for (char& ch : *line) {
        if (ch == '\t')
            ch = ' ';
        else if (static_cast<unsigned char>(ch) < 0x20)
            return std::nullopt;
    }
    return line;
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// The word must end the line or be followed by a blank, so ".titles" is no ".title" and Line
// reports it as an unknown directive.
bool StartsWithWord(std::string_view line, std::string_view word)
{
    return line.substr(0, word.size()) == word && (line.size() == word.size() || line[word.size()] == ' ');
}

class Parser {
public:
    HelpParseResult Run(std::string_view utf8)
    {
        if (utf8.substr(0, 3) == "\xEF\xBB\xBF")
            utf8.remove_prefix(3);
        size_t start = 0;
        // Because of the <=, a text ending in a newline yields one more, empty line: in "a\n"
        // lines start at 0 and 2, and start = 3 ends the loop.
        while (start <= utf8.size() && !failed_) {
            size_t end = utf8.find('\n', start);
            if (end == std::string_view::npos)
                end = utf8.size();
            ++line_;
            Line(utf8.substr(start, end - start));
            start = end + 1;
        }
        if (failed_)
            return {std::nullopt, error_};
        EndParagraph();
        return {std::move(file_), {}};
    }

private:
    void Fail(std::string message)
    {
        failed_ = true;
        error_ = {line_, std::move(message)};
    }

    void Line(std::string_view raw)
    {
        // The CR of a CRLF ending has to go before the conversion, which refuses control
        // characters.
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        const auto converted = LineToWindows1252(raw);
        if (!converted) {
            Fail("not UTF-8 text, or a character outside Windows-1252");
            return;
        }
        const std::string_view line = Trim(*converted);
        // A blank line closes the paragraph, whereas a comment line between two text lines leaves
        // them joined.
        if (line.empty()) {
            EndParagraph();
        } else if (line.front() == ';') {
        } else if (StartsWithWord(line, ".title")) {
            Title(Trim(line.substr(6)));
        } else if (StartsWithWord(line, ".topic")) {
            Topic(Trim(line.substr(6)));
        } else if (line.front() == '.') {
            Fail("unknown directive '" + std::string(line.substr(0, line.find(' '))) + "'");
        } else if (file_.topics.empty()) {
            Fail("text before the first .topic");
        } else {
            if (!paragraph_.empty())
                paragraph_ += ' ';
            paragraph_ += line;
        }
    }

    void Title(std::string_view title)
    {
        if (!file_.topics.empty())
            Fail(".title after the first .topic");
        else if (title.empty())
            Fail(".title without a title");
        else
            file_.title = title;
    }

    void Topic(std::string_view rest)
    {
        EndParagraph();
        const std::string_view number = rest.substr(0, rest.find(' '));
        uint32_t context = 0;
        const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), context);
        // The whole word must be a number that fits 32 bits: "12a" stops early at the a, and
        // 4294967296 is out of range.
        if (number.empty() || ec != std::errc{} || end != number.data() + number.size()) {
            Fail(".topic needs a context number");
            return;
        }
        if (file_.Topic(context) != nullptr) {
            Fail("topic " + std::string(number) + " appears twice");
            return;
        }
        HelpTopic topic;
        topic.context = context;
        topic.title = Trim(rest.substr(number.size()));
        file_.topics.push_back(std::move(topic));
    }

    void EndParagraph()
    {
        if (paragraph_.empty())
            return;
        // A topic exists here, since Line refuses text until the first .topic has been stored.
        file_.topics.back().paragraphs.push_back(std::move(paragraph_));
        paragraph_.clear();
    }

    HelpFile file_;
    std::string paragraph_;
    int line_ = 0;
    bool failed_ = false;
    HelpFileError error_;
};

}  // namespace

const HelpTopic* HelpFile::Topic(uint32_t context) const
{
    for (const HelpTopic& topic : topics)
        if (topic.context == context)
            return &topic;
    return nullptr;
}

HelpParseResult ParseHelpFile(std::string_view utf8) { return Parser().Run(utf8); }

}  // namespace win16::user
