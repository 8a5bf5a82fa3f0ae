/*
 * Reads the help text format with its own UTF-8 decoder and reports the first error by line
 * number. Run walks the lines and stops once Fail has set failed_; Line has ToWindows1252 decode a
 * line, then acts on its first character or directive. Text lines build up in paragraph_, which
 * EndParagraph hands to the newest topic, so it has to run before another topic is added and once
 * more after the last line.
 */
#include "win16/user/help_file.h"

#include <array>
#include <charconv>

namespace win16::user {

namespace {

// Code points of the bytes 0x80..0x9F; 0 where the code page defines no character.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88..8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98..9F
};

// Below 0x80 and from 0xA0 to 0xFF the code page and Unicode agree, so the value is the byte.
// Other characters are searched in the table, where the index gives the byte: 0x20AC is at 0 and
// becomes 0x80. Control characters below 0x20 find no match and are refused.
std::optional<char> Windows1252Of(char32_t cp)
{
    if ((cp >= 0x20 && cp < 0x80) || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    // Without the test for 0, a NUL character would match the first undefined slot and come out as
    // 0x81.
    for (size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] != 0 && kHighControls[i] == cp)
            return static_cast<char>(0x80 + i);
    return std::nullopt;
}

// One line of UTF-8 as Windows-1252; nullopt when it is malformed or holds a character the code
// page lacks (tabs count as blanks).
std::optional<std::string> ToWindows1252(std::string_view utf8)
{
    std::string out;
    size_t pos = 0;
    while (pos < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[pos++]);
        char32_t cp = lead;
        int extra = 0;
        if (lead >= 0x80) {
            // The lead byte's high bits tell how many bytes follow, and its low bits start the
            // value. For E2 82 AC, two follow: 2 becomes 0x82 and then 0x20AC. A continuation byte
            // in the lead position fits no pattern and fails.
            if ((lead & 0xE0) == 0xC0)
                extra = 1, cp = lead & 0x1F;
            else if ((lead & 0xF0) == 0xE0)
                extra = 2, cp = lead & 0x0F;
            else if ((lead & 0xF8) == 0xF0)
                extra = 3, cp = lead & 0x07;
            else
                return std::nullopt;
            for (int i = 0; i < extra; ++i) {
                // A sequence cut off by the end of the line fails here, before anything past the
                // view is read.
                if (pos >= utf8.size() || (static_cast<unsigned char>(utf8[pos]) & 0xC0) != 0x80)
                    return std::nullopt;
                cp = (cp << 6) | (static_cast<unsigned char>(utf8[pos++]) & 0x3F);
            }
            static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
            // Refuses overlong forms, which spell a character in more bytes than it needs: C0 AF
            // decodes to 0x2F, below the 0x80 where two-byte sequences begin.
            if (cp < kSmallest[extra])
                return std::nullopt;
        }
        // Tabs must become blanks before the lookup, which refuses control characters.
        if (cp == '\t')
            cp = ' ';
        const auto ch = Windows1252Of(cp);
        if (!ch)
            return std::nullopt;
        out += *ch;
    }
    return out;
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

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
        while (start <= utf8.size() && !failed_) {
            size_t end = utf8.find('\n', start);
            if (end == std::string_view::npos)
                end = utf8.size();
            // Counted before the line is handled, so that Fail reports numbers starting at 1.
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
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        const auto converted = ToWindows1252(raw);
        if (!converted) {
            Fail("not UTF-8 text, or a character outside Windows-1252");
            return;
        }
        // This view points into converted, so what is kept from it has to be copied into file_ or
        // paragraph_ before the function returns.
        const std::string_view line = Trim(*converted);
        if (line.empty()) {
            EndParagraph();
        } else if (line.front() == ';') {
        } else if (StartsWithWord(line, ".title")) {
            // Both directives are 6 characters long, dot included.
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
        // Once a topic has been stored, a title is an error.
        if (!file_.topics.empty())
            Fail(".title after the first .topic");
        else if (title.empty())
            Fail(".title without a title");
        else
            file_.title = title;
    }

    void Topic(std::string_view rest)
    {
        // The pending text belongs to the topic before this one, so it is stored before the new
        // topic becomes the last.
        EndParagraph();
        const std::string_view number = rest.substr(0, rest.find(' '));
        uint32_t context = 0;
        const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), context);
        if (number.empty() || ec != std::errc{} || end != number.data() + number.size()) {
            Fail(".topic needs a context number");
            return;
        }
        // Numbers are compared by value, so "7" and "007" count as the same topic.
        if (file_.Topic(context) != nullptr) {
            Fail("topic " + std::string(number) + " appears twice");
            return;
        }
        HelpTopic topic;
        topic.context = context;
        // For "9000 Kennwort" the number takes 4 characters and the trimmed rest is the title; a
        // topic without a title is accepted.
        topic.title = Trim(rest.substr(number.size()));
        file_.topics.push_back(std::move(topic));
    }

    void EndParagraph()
    {
        if (paragraph_.empty())
            return;
        file_.topics.back().paragraphs.push_back(std::move(paragraph_));
        // A moved-from string has no specified content, so it is emptied before the next paragraph
        // starts.
        paragraph_.clear();
    }

    HelpFile file_;
    std::string paragraph_;
    int line_ = 0;
    bool failed_ = false;
    HelpFileError error_;
};

}  // namespace

// The pointer leads into topics and holds only until that vector changes or is destroyed.
const HelpTopic* HelpFile::Topic(uint32_t context) const
{
    for (const HelpTopic& topic : topics)
        if (topic.context == context)
            return &topic;
    return nullptr;
}

HelpParseResult ParseHelpFile(std::string_view utf8) { return Parser().Run(utf8); }

}  // namespace win16::user
