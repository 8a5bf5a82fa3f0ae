#pragma once
// Which font file a face name stands for. The dialog faces ("Helv", "MS Sans Serif", "System")
// are the machine's sans font, found through fontconfig. Tests pin one file so their pixels do
// not depend on the machine: SetFontFileForTests, or the TOBR_FONT_FILE environment variable.
#include <optional>
#include <string>
#include <string_view>

namespace win16::gdi {

struct FontFile {
    std::string path;
    int index = 0;  // face index within the file
};

// An empty path goes back to fontconfig (and the environment variable).
void SetFontFileForTests(const std::string& path);

// The file for a face, weight and slant; nullopt when there is none (nothing pinned, and
// fontconfig finds no font at all).
std::optional<FontFile> FindFontFile(std::string_view face, int weight, bool italic);

}  // namespace win16::gdi
