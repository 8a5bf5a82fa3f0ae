#include "win16/gdi/font_file.h"

#include <unistd.h>

#include <cstdio>
#include <map>
#include <set>

#include "win16/core/ansi_case.h"
#include "win16/gdi.h"
#include "win16/gdi/fontconfig_query.h"

namespace win16::gdi {

namespace {

std::string& PinnedFile()
{
    static std::string pinned;
    return pinned;
}

constexpr PackagedFace kDejaVuSans{"DejaVu Sans", "DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                   "/usr/share/fonts/truetype/dejavu", "fonts-dejavu-core"};

// The dialog templates were laid out for the platform's 8-point screen font, whose letters average
// 6 pixels across in a 13-pixel line. DejaVu Sans has the line at 11 pixels to the em, but letters
// of 6.8: dialogs came out a sixth wider and their texts ran to the edges. Drawn 10 pixels wide
// by 11 high they average 6.2, and a dialog has the screen font's 6 x 13 base units again.
constexpr double kScreenFontEmWidth = 10.0 / 11.0;

struct PlatformFace {
    std::string_view name;
    double em_width;
};

constexpr PlatformFace kPlatformFaces[] = {
    {"MS Sans Serif", kScreenFontEmWidth},
    {"Helv", kScreenFontEmWidth},  // the screen font's name before it was renamed
    {"System", 1.0},
    {"", 1.0},
};

const PlatformFace* PlatformFaceNamed(std::string_view name)
{
    for (const PlatformFace& face : kPlatformFaces)
        if (win16::EqualNoCase(name, face.name))
            return &face;
    return nullptr;
}

// Said once for a face, whichever of its files is missing first.
std::optional<FontFile> InsteadOfMissing(const PackagedFace& face, std::string_view file_name, bool bold)
{
    static std::set<std::string> said;
    std::optional<FontFile> instead = PreferredFile("sans-serif", bold, false);
    if (!said.insert(std::string(face.family) + ":" + std::string(face.folder)).second)
        return instead;
    std::fprintf(stderr, "tobrinel: %.*s (%.*s from the package %.*s) is not installed; %s\n",
                 static_cast<int>(face.family.size()), face.family.data(), static_cast<int>(file_name.size()),
                 file_name.data(), static_cast<int>(face.package.size()), face.package.data(),
                 instead ? ("text is drawn from " + instead->path + " instead, and dialogs look different").c_str()
                         : "there is no other font to draw text with");
    return instead;
}

struct LookedUp {
    std::optional<FontFile> file;
    bool packaged = false;  // the face asked for, not what stands in for it
};

LookedUp LookUpPackagedFile(const PackagedFace& face, std::string_view file_name, bool bold)
{
    const std::string packaged = std::string(face.folder) + "/" + std::string(file_name);
    if (access(packaged.c_str(), R_OK) == 0)
        return {FontFile{packaged, 0}, true};
    if (std::optional<FontFile> listed = ListedFile(face.family, file_name))
        return {listed, true};
    return {InsteadOfMissing(face, file_name, bold), false};
}

}  // namespace

void PinFontFile(const std::string& path) { PinnedFile() = path; }

std::optional<FontFile> FindPackagedFace(const PackagedFace& face, bool bold, double em_width)
{
    static std::map<std::string, LookedUp> looked_up;
    const std::string_view file_name = bold ? face.bold_file : face.regular_file;
    const std::string key = std::string(face.family) + ":" + std::string(face.folder) + "/" + std::string(file_name);
    auto it = looked_up.find(key);
    if (it == looked_up.end())
        it = looked_up.emplace(key, LookUpPackagedFile(face, file_name, bold)).first;
    std::optional<FontFile> file = it->second.file;
    if (file && it->second.packaged)
        file->em_width = em_width;
    return file;
}

std::optional<FontFile> FindFontFile(std::string_view face, int weight, bool italic)
{
    const PlatformFace* platform = PlatformFaceNamed(face);
    if (!PinnedFile().empty())
        return FontFile{PinnedFile(), 0, platform != nullptr ? platform->em_width : 1.0};
    if (platform == nullptr) {
        std::optional<FontFile> file = PreferredFile(std::string(face), weight >= FW_BOLD, italic);
        if (!file)
            std::fprintf(stderr, "tobrinel: no font for \"%.*s\": fontconfig finds none\n",
                         static_cast<int>(face.size()), face.data());
        return file;
    }
    return FindPackagedFace(kDejaVuSans, weight >= FW_BOLD, platform->em_width);
}

}  // namespace win16::gdi
