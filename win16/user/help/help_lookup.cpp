/*
 * Turns a help file name into the path of an existing regular file. A name with a forward slash is
 * checked as it stands; otherwise the part after the last backslash is looked up in two folders in
 * turn, and the first match wins.
 */
#include "win16/user/help/help_lookup.h"

#include <system_error>
#include <vector>

#include "win16/core/ansi_case.h"
#include "win16/kernel/data_directory.h"
#include "win16/kernel/module.h"

namespace win16::user {

namespace {

namespace fs = std::filesystem;

std::optional<fs::path> FindInFolder(const fs::path& folder, const std::string& name)
{
    // The error-code overloads make a missing or unreadable folder count as "not found" instead of
    // throwing.
    std::error_code error;
    if (folder.empty() || !fs::is_directory(folder, error))
        return std::nullopt;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (win16::EqualNoCase(it->path().filename().string(), name) && it->is_regular_file(error))
            return it->path();
    }
    return std::nullopt;
}

}  // namespace

std::optional<fs::path> LocateHelpFile(const std::string& name)
{
    if (name.empty())
        return std::nullopt;
    // A name with a folder is taken as it is; the platform's own names use either separator.
    if (name.find('/') != std::string::npos) {
        std::error_code error;
        if (fs::is_regular_file(name, error))
            return fs::path(name);
        return std::nullopt;
    }
    const size_t separator = name.find_last_of('\\');
    // The caller's folder is dropped: "C:\APP\INFO.HLP" is searched for as "INFO.HLP".
    const std::string base = separator == std::string::npos ? name : name.substr(separator + 1);
    const std::vector<fs::path> folders = {fs::path(kernel::WindowsDirectory()), fs::path(kernel::DataDirectory())};
    for (const fs::path& folder : folders)
        if (auto found = FindInFolder(folder, base))
            return found;
    return std::nullopt;
}

}  // namespace win16::user
