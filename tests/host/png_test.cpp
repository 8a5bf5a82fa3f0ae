/*
 * Checks that WritePng and ReadPng keep a picture's size and colours and that their errors name
 * the file. The fixture gives a path in a temporary directory; WriteRaw goes straight to libpng to
 * make grey and alpha pictures, so that ReadPng's conversion is tested without WritePng.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <fstream>

#include "support/temp_dir.h"
#include "win16/host/headless/png_file.h"

namespace win16::host {
namespace {

class PngFile : public ::testing::Test {
protected:
    void SetUp() override { path_ = dir_.Path() + "/test.png"; }
    void TearDown() override { std::remove(path_.c_str()); }

    // A file in a format the host never writes itself.
    void WriteRaw(uint32_t format, int width, int height, const std::vector<png_byte>& bytes)
    {
        png_image image;
        // libpng's simplified interface wants the struct zeroed and its version set before use.
        // The row stride of 0 passed below means rows without padding, so bytes must hold exactly
        // width * height pixels.
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        image.width = width;
        image.height = height;
        image.format = format;
        ASSERT_TRUE(png_image_write_to_file(&image, path_.c_str(), 0, bytes.data(), 0, nullptr)) << image.message;
    }

    tobr::testing::TempDir dir_{"png"};
    std::string path_;
};

TEST_F(PngFile, RoundTripOfATinySurface)
{
    Surface surface;
    surface.width = 3;
    surface.height = 2;
    // Three columns by two rows, with RGB(1, 2, 3) among them, so swapped sides or swapped colour
    // channels would show.
    surface.pixels = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 255), RGB(128, 0, 0), RGB(1, 2, 3), RGB(0, 128, 128)};
    WritePng(surface, path_);
    const Surface back = ReadPng(path_);
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.pixels, surface.pixels);
}

TEST_F(PngFile, GreyAndAlphaPicturesBecomeColours)
{
    WriteRaw(PNG_FORMAT_GRAY, 2, 1, {0x00, 0xC0});
    EXPECT_EQ(ReadPng(path_).pixels, (std::vector<COLORREF>{RGB(0, 0, 0), RGB(192, 192, 192)}));

    // Transparent parts lie on black.
    WriteRaw(PNG_FORMAT_RGBA, 2, 1, {255, 0, 0, 255, 0, 255, 0, 0});
    EXPECT_EQ(ReadPng(path_).pixels, (std::vector<COLORREF>{RGB(255, 0, 0), RGB(0, 0, 0)}));
}

TEST_F(PngFile, FailuresNameTheFile)
{
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // ReadPng opens it.
    std::ofstream(path_) << "not a picture";
    try {
        ReadPng(path_);
        FAIL();
    } catch (const PngError& error) {
        EXPECT_NE(std::string(error.what()).find("cannot read '" + path_ + "'"), std::string::npos) << error.what();
    }
    EXPECT_THROW(ReadPng(path_ + ".missing"), PngError);

    Surface surface;
    surface.width = surface.height = 1;
    surface.pixels = {0};
    const std::string unwritable = ::testing::TempDir() + "no-such-dir/out.png";
    try {
        WritePng(surface, unwritable);
        FAIL();
    } catch (const PngError& error) {
        EXPECT_NE(std::string(error.what()).find("cannot write '" + unwritable + "'"), std::string::npos);
    }
}

}  // namespace
}  // namespace win16::host
