#pragma once
// Which font file a face name stands for. The dialog faces ("Helv", "MS Sans Serif", "System")
// are the machine's sans font, found through fontconfig. Tests pin one file so their pixels do
// not depend on the machine (PlatformOptions::font_file).
#include <optional>
#include <string>
#include <string_view>

namespace win16::gdi {

struct FontFile {
    std::string path;
    int index = 0;  // face index within the file
};

// Every face from this file; an empty path goes back to fontconfig.
void PinFontFile(const std::string& path);

// The file for a face, weight and slant; nullopt when there is none (nothing pinned, and
// fontconfig finds no font at all).
std::optional<FontFile> FindFontFile(std::string_view face, int weight, bool italic);

}  // namespace win16::gdi
