/*
 * Turns the icon's text picture into opaque or fully transparent pixels, one per character, row by
 * row from the top.
 */
#include "creature_icon.h"

#include <fstream>
#include <stdexcept>
#include <string>

#include "tools/pixelart/palette.h"

namespace tobr::testing {

std::vector<uint32_t> CreatureIconArgb()
{
    std::ifstream in(std::string(TOBR_SOURCE_DIR) + "/resources/frames/icon.txt");
    std::vector<uint32_t> argb;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        for (const char c : line) {
            if (c == '.') {
                argb.push_back(0);
                continue;
            }
            // Each character is one hex digit used as a palette index, so 'a' picks entry 10;
            // std::stoul throws on a non-hex character.
            const auto& colour = pixelart::kStandardPalette.at(std::stoul(std::string(1, c), nullptr, 16));
            argb.push_back(0xFF000000u | (uint32_t{colour.red} << 16) | (uint32_t{colour.green} << 8) | colour.blue);
        }
    }
    // A file that fails to open yields no pixels, so it also ends here: 0 is not 1024.
    if (argb.size() != kCreatureIconSize * kCreatureIconSize)
        throw std::runtime_error("icon.txt is not a 32 x 32 picture");
    return argb;
}

}  // namespace tobr::testing
