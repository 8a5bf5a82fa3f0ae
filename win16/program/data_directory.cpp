/*
 * Finds the data directory relative to the running executable, so that an installed tree can be
 * moved, and falls back to the path fixed at build time.
 */
#include "win16/program/data_directory.h"

#include <filesystem>
#include <system_error>

namespace win16::program {

std::string DefaultDataDirectory()
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        const fs::path installed = (program.parent_path() / TOBRINEL_DATA_FROM_BIN).lexically_normal();
        if (fs::is_directory(installed, error))
            return installed.string();
    }
    return TOBRINEL_BUILD_DATA_DIR;
}

}  // namespace win16::program
