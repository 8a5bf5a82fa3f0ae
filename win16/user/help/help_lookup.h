#pragma once
// Where WinHelp finds a help file: in the Windows directory, then in the platform's data directory;
// names match without regard to letter case.
#include <filesystem>
#include <optional>
#include <string>

namespace win16::user {

std::optional<std::filesystem::path> LocateHelpFile(const std::string& name);

}  // namespace win16::user
