/*
 * Checks what loading icons and bitmaps from a started module gives back: a repeated icon load
 * returns the same handle, while each bitmap load makes a separate object that the test deletes.
 * The fixture starts the platform over a temporary Windows directory and then the module as an
 * instance, whose handle picks the module's resources; instance 0 asks for the predefined icons
 * instead.
 */
#include <optional>

#include "graphic.h"
#include "module_image.h"
#include "support/temp_dir.h"
#include "user_fixture.h"
#include "win16/kernel/module.h"

namespace {

class ResourcesTest : public UserTest {
protected:
    void SetUp() override
    {
        // UserTest::SetUp is not called, so "Rec" is not registered here and Popup has no class to
        // use.
        temp_.emplace("user");
        root_ = temp_->Path();
        win16::PlatformOptions options;
        options.windows_directory = root_;
        win16::StartPlatform(options);
        started_ = win16::kernel::StartInstance(kTobrModuleImage);
        ASSERT_NE(started_.instance, 0);
    }

    void TearDown() override
    {
        win16::kernel::EndInstance(started_.instance);
        temp_.reset();
    }

    std::optional<tobr::testing::TempDir> temp_;
    std::string root_;
    win16::kernel::StartedInstance started_;
};

TEST_F(ResourcesTest, IconsAreLoadedOncePerInstanceAndName)
{
    const HINSTANCE inst = started_.instance;
    const HICON icon = LoadIcon(inst, MAKEINTRESOURCE(IDI_TOBRINEL));
    ASSERT_NE(icon, 0);
    EXPECT_EQ(LoadIcon(inst, MAKEINTRESOURCE(IDI_TOBRINEL)), icon);
    EXPECT_EQ(LoadIcon(inst, MAKEINTRESOURCE(999)), 0);

    const HICON stop = LoadIcon(0, IDI_HAND);
    ASSERT_NE(stop, 0);
    EXPECT_NE(stop, icon);
    EXPECT_EQ(LoadIcon(0, IDI_HAND), stop);
    EXPECT_EQ(LoadIcon(0, MAKEINTRESOURCE(1)), 0);
}

TEST_F(ResourcesTest, EveryBitmapLoadIsANewBitmap)
{
    const HINSTANCE inst = started_.instance;
    const HBITMAP first = LoadBitmap(inst, "TOBRA");
    const HBITMAP second = LoadBitmap(inst, "tobra");
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    EXPECT_NE(first, second);
    BITMAP bm{};
    ASSERT_NE(GetObject(first, sizeof bm, &bm), 0);
    EXPECT_EQ(bm.bmWidth, 68);
    EXPECT_EQ(bm.bmHeight, 48);
    EXPECT_EQ(LoadBitmap(inst, "TOBRZ"), 0);
    // The name exists, but in the module's resources, which instance 0 does not search.
    EXPECT_EQ(LoadBitmap(0, "TOBRA"), 0);
    DeleteObject(first);
    DeleteObject(second);
}

}  // namespace
