#pragma once
// fontconfig set-ups of machines unlike the test machine, written into a test's own folder with
// their cache: one that prefers Nimbus Sans (fonts-urw-base35) for sans-serif and even for
// "DejaVu Sans", as a user's own fonts.conf may, and one that knows no font at all. fontconfig
// reads FONTCONFIG_FILE once in a process, so what uses one runs in a process of its own.
#include <fstream>
#include <string>

namespace tobr::testing {

inline constexpr const char* kNimbusSansFile = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf";

// The file of the set-up that prefers Nimbus Sans, in folder.
inline std::string WriteNimbusFontConfig(const std::string& folder)
{
    const std::string file = folder + "/nimbus-fonts.conf";
    std::ofstream(file) << "<?xml version=\"1.0\"?>\n<fontconfig>\n"
                           "  <dir>/usr/share/fonts/truetype/dejavu</dir>\n"
                           "  <dir>/usr/share/fonts/opentype/urw-base35</dir>\n"
                           "  <cachedir>" << folder << "/font-cache</cachedir>\n"
                           "  <alias binding=\"strong\"><family>sans-serif</family>"
                           "<prefer><family>Nimbus Sans</family></prefer></alias>\n"
                           "  <match target=\"pattern\"><test name=\"family\"><string>DejaVu Sans</string></test>"
                           "<edit name=\"family\" mode=\"assign\" binding=\"strong\"><string>Nimbus Sans</string>"
                           "</edit></match>\n"
                           "</fontconfig>\n";
    return file;
}

// The file of the set-up without fonts, in folder.
inline std::string WriteFontlessFontConfig(const std::string& folder)
{
    const std::string file = folder + "/no-fonts.conf";
    std::ofstream(file) << "<?xml version=\"1.0\"?>\n<fontconfig>\n  <cachedir>" << folder
                        << "/font-cache</cachedir>\n</fontconfig>\n";
    return file;
}

}  // namespace tobr::testing
