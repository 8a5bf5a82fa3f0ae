/*
 * Converts UTF-8 to Windows-1252 whole or not at all, turning the converter's problem report into
 * an EncodingError message.
 */
#include "win16/host/headless/text_encoding.h"

namespace win16::host {

std::string Utf8ToWindows1252(std::string_view utf8)
{
    Windows1252Problem problem;
    auto text = Windows1252FromUtf8(utf8, &problem);
    if (text)
        return std::move(*text);
    if (problem.missing)
        throw EncodingError("character " + CodePointName(*problem.missing) + " is not in Windows-1252");
    // The offset counts from 0 and the message from 1.
    throw EncodingError("malformed UTF-8 at byte " + std::to_string(problem.offset + 1));
}

}  // namespace win16::host
