#pragma once
// Replacing a file atomically, so that a crash leaves either the old file or the new one, never half
// of either, and no temporary file of its own for good.
#include <filesystem>
#include <functional>
#include <string_view>

namespace win16 {

// Runs on the new file before the bytes go in (to give it the old one's owner and mode, say);
// false abandons the replacement.
using PrepareReplacement = std::function<bool(int fd)>;

// Writes an unnamed file in the target's folder, flushes it to disk, names it and renames it over
// the target; temporary files left by writers that were killed go first. The folder must exist. On
// failure the target is untouched and false comes back.
bool ReplaceFile(const std::filesystem::path& target, std::string_view bytes, const PrepareReplacement& prepare = {});

}  // namespace win16
