#pragma once
// What fontconfig knows of the machine's fonts. It reads its configuration on the first question
// and keeps it, with its caches, for the life of the process.
#include <optional>
#include <string>
#include <string_view>

#include "win16/gdi/font_file.h"

namespace win16::gdi {

// The file fontconfig prefers for a family (after its substitutions and aliases: the machine's
// choice), bold or regular, italic or roman; nullopt when it finds no font at all.
std::optional<FontFile> PreferredFile(const std::string& family, bool bold, bool italic);

// The file named file_name among those fontconfig lists for the family as it is, without
// substitutions, so no alias can put another face in its place; nullopt when it lists none.
std::optional<FontFile> ListedFile(std::string_view family, std::string_view file_name);

}  // namespace win16::gdi
