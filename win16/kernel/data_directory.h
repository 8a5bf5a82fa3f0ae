#pragma once
// Where the platform's installed data lives (the help files): a host setting, so the platform never
// guesses it from the running program. Starting the platform empties it; the host sets it after.
#include <string>

namespace win16::kernel {

void SetDataDirectory(const std::string& path);
const std::string& DataDirectory();  // empty when the host named none

}  // namespace win16::kernel
