#include "rc/windows1252.h"

#include <string_view>

#include "win16/core/windows1252.h"

namespace rc {

std::optional<std::string> ToWindows1252(const std::string& utf8, std::string* problem) {
    // A NUL would end the text early in the module's tables, so it is a character the texts lack.
    const std::string_view before_nul = std::string_view(utf8).substr(0, utf8.find('\0'));
    win16::Windows1252Problem failure;
    auto text = win16::Windows1252FromUtf8(before_nul, &failure);
    if (text && before_nul.size() < utf8.size()) {
        text.reset();
        failure.missing = U'\0';
    }
    if (!text && problem) {
        if (failure.missing)
            *problem = "character " + win16::CodePointName(*failure.missing) + " is not in Windows-1252";
        else
            *problem = "malformed UTF-8";
    }
    return text;
}

}  // namespace rc
