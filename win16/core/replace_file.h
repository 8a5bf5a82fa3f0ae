#pragma once
// Replacing a file atomically, so that a crash leaves either the old file or the new one, never half
// of either, and no temporary file of its own for good.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace win16 {

// Runs on the new file before the bytes go in (to give it the old one's owner and mode, say);
// false abandons the replacement, with errno saying why.
using PrepareReplacement = std::function<bool(int fd)>;

// The step of a replacement that failed, and the system's error number for it.
enum class ReplaceStep { Nothing, OpenFolder, CreateTemporary, Prepare, Write, Name, Rename };

struct ReplaceResult {
    ReplaceStep failed = ReplaceStep::Nothing;
    int error = 0;

    explicit operator bool() const { return failed == ReplaceStep::Nothing; }
};

// Writes an unnamed file in the target's folder, flushes it to disk, names it and renames it over
// the target; where the unnamed file cannot be named (no /proc), the file is named from the start.
// Temporary files left by writers that were killed go first. The folder must exist. On failure the
// target is untouched and no temporary file is left.
ReplaceResult ReplaceFile(const std::filesystem::path& target, std::string_view bytes,
                          const PrepareReplacement& prepare = {});

namespace testing {
// The folder that lists the process's open files, /proc/self/fd; one that does not exist stands
// for a system without /proc.
void SetOpenFileFolder(std::string folder);
}  // namespace testing

}  // namespace win16
