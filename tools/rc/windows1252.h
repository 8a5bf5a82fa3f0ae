#pragma once
// Scripts are written in UTF-8; the module's texts are Windows-1252.
#include <optional>
#include <string>

namespace rc {

// The Windows-1252 bytes of a UTF-8 text. On failure, returns nothing and describes the first
// offending character in *problem (malformed UTF-8, or a character the code page lacks).
std::optional<std::string> ToWindows1252(const std::string& utf8, std::string* problem);

}  // namespace rc
