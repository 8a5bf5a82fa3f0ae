#include <gtest/gtest.h>

#include "creature_icon.h"
#include "graphic.h"
#include "module_image.h"
#include "win16/gdi/icon.h"
#include "win16/host/x11/window_icon.h"
#include "win16/kernel/module.h"

namespace tobr::testing {
namespace {

using win16::host::WindowIconFromPixels;

TEST(WindowIcon, MaskedPixelsAreTransparentAndColoursMoveToArgbOrder)
{
    const COLORREF image[] = {0x00332211, 0x00FFFFFF, 0x00000000};
    const auto icon = WindowIconFromPixels(3, 1, image, {false, true, false});
    EXPECT_EQ(icon.width, 3);
    EXPECT_EQ(icon.height, 1);
    EXPECT_EQ(icon.argb, (std::vector<uint32_t>{0xFF112233, 0x00000000, 0xFF000000}));

    EXPECT_TRUE(WindowIconFromPixels(2, 2, image, {false, true, false}).argb.empty()) << "sizes that disagree";
}

TEST(WindowIcon, TheModulesIconIsTheCreatureOfItsTextPicture)
{
    const win16::ResourceEntry* entry = win16::kernel::FindImageResource(kTobrModuleImage, win16::ResourceType::Icon,
                                                                         MAKEINTRESOURCE(IDI_TOBRINEL));
    ASSERT_NE(entry, nullptr);
    const auto decoded = win16::gdi::DecodeIco(static_cast<const uint8_t*>(entry->data), entry->size);
    ASSERT_TRUE(decoded.has_value());
    const auto icon = WindowIconFromPixels(decoded->width, decoded->height, decoded->image, decoded->mask);
    EXPECT_EQ(icon.width, kCreatureIconSize);
    EXPECT_EQ(icon.height, kCreatureIconSize);
    EXPECT_EQ(icon.argb, CreatureIconArgb());
}

}  // namespace
}  // namespace tobr::testing
