#pragma once
// The platform's texts are Windows-1252; scripts and command lines on the machine are UTF-8.
#include <stdexcept>
#include <string>
#include <string_view>

#include "win16/core/windows1252.h"

namespace win16::host {

class EncodingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The Windows-1252 byte of a Unicode code point, or nothing when the code page lacks it.
using win16::Windows1252FromCodePoint;

// Throws EncodingError for malformed UTF-8 and for a character outside Windows-1252.
std::string Utf8ToWindows1252(std::string_view utf8);

}  // namespace win16::host
