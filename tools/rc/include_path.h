#pragma once
// Finding and reading the files that scripts and module definitions refer to.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rc {

// The first of dir/name for dirs in order that is a regular file; an absolute name stands alone.
std::optional<std::string> FindOnPath(const std::string& name, const std::vector<std::string>& dirs);

// The whole file, or nothing when it cannot be read.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path);
std::optional<std::string> ReadFileText(const std::string& path);

}  // namespace rc
