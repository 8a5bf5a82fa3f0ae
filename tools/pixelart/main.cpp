// tobr_pixelart bmp|ico|png IN OUT [SIZE]: turns the text form of a frame or of the icon into its BMP or ICO
// file, or the icon into the PNG that desktops show, at its own 32 pixels or SIZE pixels square.
#include <charconv>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "dib_encoding.h"
#include "pixel_picture.h"
#include "png_encoding.h"
#include "win16/core/replace_file.h"

namespace {

// The size is what the input picture must measure; for png the width is also the output size when
// no SIZE is given.
struct Kind {
    std::string_view name;
    int width;
    int height;
};

constexpr Kind kFrame{"bmp", 68, 48};
constexpr Kind kIcon{"ico", 32, 32};
constexpr Kind kIconPng{"png", 32, 32};

int Usage()
{
    std::cerr << "usage: tobr_pixelart bmp|ico|png IN.txt OUT [SIZE (png: 8 to 1024)]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5)
        return Usage();
    const std::string_view kind_name = argv[1];
    // Points at one of the three constants once matched, so the later tests compare addresses
    // rather than names.
    const Kind* kind = nullptr;
    for (const Kind* known : {&kFrame, &kIcon, &kIconPng})
        if (kind_name == known->name)
            kind = known;
    if (kind == nullptr || (argc == 5 && kind != &kIconPng))
        return Usage();
    int size = kind->width;
    if (argc == 5) {
        const std::string_view text = argv[4];
        // from_chars stops at the first character that is no digit, so the end is checked as well:
        // "48px" yields 48 with end at 'p', and is refused.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
        if (error != std::errc() || end != text.data() + text.size() || size < 8 || size > 1024)
            return Usage();
    }
    const std::string in_path = argv[2];
    const std::string out_path = argv[3];

    std::ifstream in(in_path, std::ios::binary);
    if (!in) {
        std::cerr << in_path << ": cannot be read\n";
        return 1;
    }
    std::ostringstream text;
    // An empty file inserts nothing and sets failbit on the string stream, but str() still gives
    // an empty text, which the parser refuses with "no rows".
    text << in.rdbuf();

    pixelart::PixelPicture picture;
    try {
        picture = pixelart::ParsePixelPicture(text.str());
    } catch (const pixelart::PictureError& error) {
        std::cerr << in_path << ':';
        if (error.Line() > 0)
            std::cerr << error.Line() << ':';
        std::cerr << ' ' << error.what() << '\n';
        return 1;
    }
    // The parser only demands rows of equal width, so the kind's own size is enforced here, before
    // SIZE has any effect: a 48 x 48 text is refused even for png with SIZE 48.
    if (picture.width != kind->width || picture.height != kind->height) {
        std::cerr << in_path << ": the picture is " << picture.width << " x " << picture.height << ", a " << kind->name
                  << " must be " << kind->width << " x " << kind->height << '\n';
        return 1;
    }

    std::vector<uint8_t> bytes;
    try {
        // Only png passes through ScaledPicture; without SIZE it goes from 32 to 32, which maps
        // each pixel to itself.
        bytes = kind == &kIcon      ? pixelart::EncodeIco(picture)
                : kind == &kIconPng ? pixelart::EncodeRgbaPng(pixelart::ScaledPicture(picture, size, size))
                                    : pixelart::EncodeBmp(picture);
    } catch (const std::exception& error) {
        std::cerr << out_path << ": " << error.what() << '\n';
        return 1;
    }
    // Through a temporary file, so a failed run never leaves a half-written picture behind.
    if (!win16::ReplaceFile(out_path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
        std::cerr << out_path << ": cannot be written\n";
        return 1;
    }
    return 0;
}
