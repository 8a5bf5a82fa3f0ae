/*
 * Finds the running executable through /proc and, from its folder, the data directory.
 */
#include "win16/program/program_files.h"

#include <filesystem>
#include <system_error>

namespace win16::program {

std::string ProgramPath()
{
    std::error_code error;
    // The error_code form reports failure without throwing; the empty path then sends
    // DefaultDataDirectory to the build-time directory.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.string();
}

std::string DefaultDataDirectory()
{
    namespace fs = std::filesystem;
    const std::string program = ProgramPath();
    if (!program.empty()) {
        // lexically_normal folds ".." by text alone; only the next test looks at the disk.
        const fs::path installed = (fs::path(program).parent_path() / TOBRINEL_DATA_FROM_BIN).lexically_normal();
        std::error_code error;
        if (fs::is_directory(installed, error))
            return installed.string();
    }
    return TOBRINEL_BUILD_DATA_DIR;
}

}  // namespace win16::program
