#pragma once
// The platform's help files: a small UTF-8 text format, shown by the help viewer behind WinHelp.
//
//   ; a comment line
//   .title Tobrinel-Hilfe          the viewer's window title (optional, once, before the first topic)
//   .topic 9000 Kennwort           a topic: its context number and its title
//   Text lines of a paragraph.     consecutive lines join into one paragraph with single blanks;
//                                  a blank line ends the paragraph
//
// Texts are converted to Windows-1252 when the file is read.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win16::user {

struct HelpTopic {
    uint32_t context = 0;
    std::string title;                    // Windows-1252
    std::vector<std::string> paragraphs;  // Windows-1252
};

struct HelpFile {
    std::string title;  // Windows-1252; empty when the file names none
    std::vector<HelpTopic> topics;

    const HelpTopic* Topic(uint32_t context) const;
};

struct HelpFileError {
    int line = 0;
    std::string message;
};

// The parsed file, or the first error found in it.
struct HelpParseResult {
    std::optional<HelpFile> file;
    HelpFileError error;
};

HelpParseResult ParseHelpFile(std::string_view utf8);

}  // namespace win16::user
