#pragma once
// Reading a profile file whole, and replacing it atomically so that a crash leaves either the old
// file or the new one, never half of either.
#include <string>
#include <string_view>

namespace win16::kernel {

enum class ReadStatus { Read, Missing, Failed };

struct ProfileBytes {
    ReadStatus status = ReadStatus::Missing;
    std::string bytes;
};

ProfileBytes ReadProfileFile(const std::string& path);

// Creates the folder as needed, writes a temporary file beside the target, flushes it to disk and
// renames it over the target. On failure the target is untouched and false comes back.
bool ReplaceProfileFile(const std::string& path, std::string_view bytes);

}  // namespace win16::kernel
