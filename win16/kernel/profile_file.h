#pragma once
// Reading a profile file whole, and editing it: read, changed and replaced atomically under a lock,
// so that a crash leaves either the old file or the new one, never half of either, a writer in
// another process never works on an old copy, and no temporary file of its own stays for good.
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "win16/kernel/profile_write_error.h"

namespace win16::kernel {

// Profiles are small; anything larger is refused rather than read into memory, and never written.
inline constexpr size_t kMaxProfileBytes = 1024 * 1024;

enum class ReadStatus { Read, Missing, Failed };

struct ProfileBytes {
    ReadStatus status = ReadStatus::Missing;
    std::string bytes;
    std::string failure;  // why a Failed read failed, for the user
    int error = 0;        // and the system's error number for it (EFBIG: over kMaxProfileBytes)
    mode_t type = 0;      // or the type of what is there when it is not a regular file
};

// Never blocks: a FIFO, a device or a folder in the file's place fails the read like an
// unreadable file, and so does a file over kMaxProfileBytes.
ProfileBytes ReadProfileFile(const std::string& path);

// The new bytes of a file from its old ones; nothing when they stay as they are.
using ProfileEdit = std::function<std::optional<std::string>(const std::string& bytes)>;

// Edits the file itself or, through links, the regular file they end at; the links, and the file's
// owner and mode, stay as they were. Anything other than a regular file, a read-only file and a
// result over kMaxProfileBytes fail the write. Creates the folder as needed and holds the file's
// lock from the read to the replacement, which writes a new file beside it, flushes it to disk and
// renames it over the old one; temporary files left by writers that were killed go first. On
// failure the file is untouched and the error says why.
ProfileWriteError EditProfileFile(const std::string& path, const ProfileEdit& edit);

}  // namespace win16::kernel
