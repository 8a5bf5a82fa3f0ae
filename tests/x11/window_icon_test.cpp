/*
 * Checks the conversion of Windows icon pixels and masks to the ARGB values of an X window icon,
 * first on three hand-made pixels, then on the module's own icon.
 */
#include <gtest/gtest.h>

#include "creature_icon.h"
#include "module_image.h"
#include "win16/host/x11/window_icon.h"
#include "win16/program/module_icon.h"

namespace tobr::testing {
namespace {

using win16::host::WindowIconFromPixels;

TEST(WindowIcon, MaskedPixelsAreTransparentAndColoursMoveToArgbOrder)
{
    // A COLORREF holds red in its lowest byte, so 0x00332211 becomes 0xFF112233. The masked white
    // pixel turns to 0, while unmasked black stays opaque as 0xFF000000.
    const COLORREF image[] = {0x00332211, 0x00FFFFFF, 0x00000000};
    const auto icon = WindowIconFromPixels(3, 1, image, {false, true, false});
    EXPECT_EQ(icon.width, 3);
    EXPECT_EQ(icon.height, 1);
    EXPECT_EQ(icon.argb, (std::vector<uint32_t>{0xFF112233, 0x00000000, 0xFF000000}));

    // 2 x 2 asks for four pixels, but three are given.
    EXPECT_TRUE(WindowIconFromPixels(2, 2, image, {false, true, false}).argb.empty()) << "sizes that disagree";
}

TEST(WindowIcon, TheModulesIconIsTheCreatureOfItsTextPicture)
{
    const auto icon = win16::program::ModuleWindowIcon(kTobrModuleImage);
    EXPECT_EQ(icon.width, kCreatureIconSize);
    EXPECT_EQ(icon.height, kCreatureIconSize);
    EXPECT_EQ(icon.argb, CreatureIconArgb());
}

}  // namespace
}  // namespace tobr::testing
