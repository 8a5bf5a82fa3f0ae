/*
 * Finds the running program's file, derives the data folder from its place, and checks that a
 * Windows directory exists or can be made.
 */
#include "win16/program/program_files.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace win16::program {

std::string ProgramPath()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.string();
}

void CheckWindowsDirectory(const std::string& path)
{
    namespace fs = std::filesystem;
    fs::path directory = path;
    if (!directory.has_filename())
        directory = directory.parent_path();  // "dir/" names dir
    std::error_code error;
    // A missing path comes back as a status here, not as an exception, and goes on to the check of
    // its parent.
    const fs::file_status status = fs::status(directory, error);
    if (fs::is_directory(status))
        return;
    if (fs::exists(status))
        throw std::runtime_error("the Windows directory '" + path + "' is not a folder");
    // A bare name such as "win" has no parent part, so the current folder is checked instead.
    const fs::path parent = directory.has_parent_path() ? directory.parent_path() : fs::path(".");
    if (!fs::is_directory(parent, error))
        throw std::runtime_error("the Windows directory '" + path + "' cannot be made: '" + parent.string() +
                                 "' is no folder");
}

std::string DefaultDataDirectory()
{
    namespace fs = std::filesystem;
    const std::string program = ProgramPath();
    if (program.empty())
        return {};
    const fs::path folder = fs::path(program).parent_path();
    const fs::path installed = (folder / TOBRINEL_DATA_FROM_BIN).lexically_normal();
    const fs::path built = folder / TOBRINEL_DATA_BESIDE;
    std::error_code error;
    // The copy beside the program is used only when it exists and the installed folder does not.
    // With neither there, the installed path is returned all the same.
    if (!fs::is_directory(installed, error) && fs::is_directory(built, error))
        return built.string();
    return installed.string();
}

}  // namespace win16::program
