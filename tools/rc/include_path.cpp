/*
 * Looks names up in a list of directories and reads whole files into memory. A missing or
 * unreadable file gives nullopt, leaving the wording of the error to the caller.
 */
#include "rc/include_path.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace rc {

std::optional<std::string> FindOnPath(const std::string& name, const std::vector<std::string>& dirs) {
    namespace fs = std::filesystem;
    // Passing an error_code makes is_regular_file return false instead of throwing, so a directory
    // that cannot be examined is simply passed over.
    std::error_code error;
    const fs::path given(name);
    if (given.is_absolute())
        return fs::is_regular_file(given, error) ? std::optional<std::string>(name) : std::nullopt;
    for (const auto& dir : dirs) {
        const fs::path candidate = fs::path(dir) / given;
        if (fs::is_regular_file(candidate, error))
            return candidate.string();
    }
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return bytes;
}

std::optional<std::string> ReadFileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return text;
}

}  // namespace rc
