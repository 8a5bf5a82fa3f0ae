#pragma once
// The platform's 8-bit texts are Windows-1252; the texts it reads from the machine (scripts, the
// command line, help files, resource scripts) are UTF-8.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace win16 {

// The character of a byte; nothing for the five bytes the code page leaves undefined.
std::optional<char32_t> CodePointFromWindows1252(unsigned char byte);

// The byte of a character; nothing when the code page lacks it.
std::optional<unsigned char> Windows1252FromCodePoint(char32_t code_point);

// What keeps a UTF-8 text from becoming Windows-1252: the first malformed sequence, or the first
// character the code page lacks, starting at byte offset of the text.
struct Windows1252Problem {
    size_t offset = 0;
    std::optional<char32_t> missing;  // the character the code page lacks; nothing when malformed
};

// The Windows-1252 bytes of a UTF-8 text; on failure nothing, and *problem says why.
std::optional<std::string> Windows1252FromUtf8(std::string_view utf8, Windows1252Problem* problem = nullptr);

// The UTF-8 form of a Windows-1252 text; the five undefined bytes become U+FFFD.
std::string Utf8FromWindows1252(std::string_view text);

// "U+263A": a character as the error messages name it.
std::string CodePointName(char32_t code_point);

}  // namespace win16
