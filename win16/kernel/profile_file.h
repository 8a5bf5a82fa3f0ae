#pragma once
// Reading a profile file whole, and replacing it atomically so that a crash leaves either the old
// file or the new one, never half of either, and no temporary file of its own for good.
#include <cstddef>
#include <string>
#include <string_view>

namespace win16::kernel {

// Profiles are small; anything larger is refused rather than read into memory.
inline constexpr size_t kMaxProfileBytes = 1024 * 1024;

enum class ReadStatus { Read, Missing, Failed };

struct ProfileBytes {
    ReadStatus status = ReadStatus::Missing;
    std::string bytes;
    std::string failure;  // why a Failed read failed, for the user
};

// Never blocks: a FIFO, a device or a folder in the file's place fails the read like an
// unreadable file, and so does a file over kMaxProfileBytes.
ProfileBytes ReadProfileFile(const std::string& path);

// Writes to the file itself or, through links, to the regular file they end at; the links, and the
// file's owner and mode, stay as they were. Anything other than a regular file, and a read-only
// file, fails the write. Creates the folder as needed, writes an unnamed file beside the target,
// flushes it to disk, names it and renames it over the target; temporary files left by writers
// that were killed go first. On failure the target is untouched and false comes back.
bool ReplaceProfileFile(const std::string& path, std::string_view bytes);

}  // namespace win16::kernel
