#pragma once
// Which font file a face name stands for. The platform's own faces ("MS Sans Serif", "Helv",
// "System") are DejaVu Sans from fonts-dejavu-core, asked for by family and file, never what the
// machine prefers for sans-serif: a dialog has the same size and pixels everywhere. Other names go
// to fontconfig as they are. Tests can pin one file for every face (PlatformOptions::font_file).
#include <optional>
#include <string>
#include <string_view>

namespace win16::gdi {

struct FontFile {
    std::string path;
    int index = 0;          // face index within the file
    double em_width = 1.0;  // the width its em is drawn at, for a height of 1
};

// A face as a Debian font package installs it.
struct PackagedFace {
    std::string_view family;  // as fontconfig lists it
    std::string_view regular_file;
    std::string_view bold_file;
    std::string_view folder;  // where the package puts the files
    std::string_view package;
};

// Every face from this file; an empty path goes back to the lookups below.
void PinFontFile(const std::string& path);

// The file for a face, weight and slant; nullopt when there is none (nothing pinned, and no font
// at all on the machine).
std::optional<FontFile> FindFontFile(std::string_view face, int weight, bool italic);

// The packaged face's file, to be drawn at em_width: the package's own, else the file of that name
// that fontconfig lists for the family (another system's layout). A missing face is one line on
// standard error, and whatever fontconfig prefers for sans-serif, at that face's own width.
std::optional<FontFile> FindPackagedFace(const PackagedFace& face, bool bold, double em_width);

}  // namespace win16::gdi
