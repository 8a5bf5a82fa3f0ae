#pragma once
// Checks that the files a script embeds are what their statements claim, before their bytes go
// into the module unchanged.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rc {

// Each returns nothing for a well-formed file, else what is wrong with it.
std::optional<std::string> CheckBitmapFile(const std::vector<uint8_t>& bytes);
std::optional<std::string> CheckIconFile(const std::vector<uint8_t>& bytes);

}  // namespace rc
