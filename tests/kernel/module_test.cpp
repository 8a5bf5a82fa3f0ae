/*
 * Checks how a module's instances, resources, procedure instances and Windows directory behave,
 * mostly against one constant image whose table rows are compared by address. The fixture gives
 * each test a fresh platform, and several tests start the platform again midway to show that a
 * restart drops the state built up so far. The instance lock needs a second process, so a forked
 * child starts the same image, reports through one pipe what it saw, and holds its instance until
 * the parent closes another.
 */
#include <sys/wait.h>
#include <unistd.h>

#include "kernel_fixture.h"
#include "win16.h"
#include "win16/kernel/kernel_reset.h"
#include "win16/kernel/kernel_testing.h"
#include "win16/kernel/module.h"
#include "win16/kernel/pen_extension.h"

namespace kernel_test {
namespace {

using win16::ResourceEntry;
using win16::ResourceType;
namespace testing = win16::kernel::testing;

const char kFlagKey[] = "PWProtected";
const char kCaption[] = "Kennwort\xE4nderung";
const char kBitmapBytes[] = "BM";

// The tests name these rows by index, so their order matters. Id 5 occurs as both a bitmap and an
// icon, which makes the type part of a match. The string lengths leave out the terminator, so
// LoadString has to add its own.
const ResourceEntry kResources[] = {
    {ResourceType::String, 1000, nullptr, kFlagKey, sizeof kFlagKey - 1},
    {ResourceType::String, 1005, nullptr, kCaption, sizeof kCaption - 1},
    {ResourceType::Bitmap, 0, "TOBRA", kBitmapBytes, 2},
    {ResourceType::Bitmap, 5, nullptr, kBitmapBytes, 2},
    {ResourceType::Icon, 5, nullptr, kBitmapBytes, 2},
};
const win16::ModuleImage kImage = {{"TOBR", "SCRNSAVE :Test", 0, 0, nullptr, 0}, kResources, std::size(kResources)};

class ModuleTest : public KernelTest {};

TEST_F(ModuleTest, FindResourceByIdOrNameOfTheRightType)
{
    const HINSTANCE instance = win16::kernel::StartInstance(kImage).instance;
    ASSERT_NE(instance, 0);
    EXPECT_EQ(win16::kernel::ImageOfInstance(instance), &kImage);
    EXPECT_EQ(win16::kernel::FindResource(instance, ResourceType::Bitmap, MAKEINTRESOURCE(5)), &kResources[3]);
    EXPECT_EQ(win16::kernel::FindResource(instance, ResourceType::Icon, MAKEINTRESOURCE(5)), &kResources[4]);
    // Names match without regard to case, and "#5" stands for the number 5.
    EXPECT_EQ(win16::kernel::FindResource(instance, ResourceType::Bitmap, "tobrA"), &kResources[2]);
    EXPECT_EQ(win16::kernel::FindResource(instance, ResourceType::Bitmap, "#5"), &kResources[3]);
    EXPECT_EQ(win16::kernel::FindResource(instance, ResourceType::Icon, "TOBRA"), nullptr);
    // The named bitmap has 0 in its id field, yet looking up id 0 must not find it.
    EXPECT_EQ(win16::kernel::FindResource(instance, ResourceType::Bitmap, MAKEINTRESOURCE(0)), nullptr);
    EXPECT_EQ(win16::kernel::FindResource(instance, ResourceType::Bitmap, "TOBRAX"), nullptr);

    win16::kernel::EndInstance(instance);
    EXPECT_EQ(win16::kernel::ImageOfInstance(instance), nullptr);
    EXPECT_EQ(win16::kernel::FindResource(instance, ResourceType::Bitmap, MAKEINTRESOURCE(5)), nullptr);
}

struct LoadRow {
    UINT id;
    INT size;
    const char* expected;
};

TEST_F(ModuleTest, LoadStringCopiesAtMostSizeMinusOneCharacters)
{
    const HINSTANCE instance = win16::kernel::StartInstance(kImage).instance;
    // "PWProtected" has 11 characters, so size 12 just holds it with its terminator, 11 cuts it to
    // 10 characters, and 1 leaves room for the terminator alone. An id without a string gives an
    // empty one.
    const LoadRow rows[] = {
        {1000, 22, "PWProtected"}, {1000, 12, "PWProtected"}, {1000, 11, "PWProtecte"},
        {1000, 2, "P"},            {1000, 1, ""},             {1005, 30, "Kennwort\xE4nderung"},
        {1008, 255, ""},           {5, 10, ""},  // 5 is a bitmap and an icon, not a string
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        char buffer[256];
        // The filler shows a write past the given size. The largest size, 255, keeps the index
        // checked below inside the 256 bytes.
        std::fill(std::begin(buffer), std::end(buffer), 'Z');
        EXPECT_EQ(LoadString(instance, rows[i].id, buffer, rows[i].size), lstrlen(rows[i].expected)) << "row " << i;
        EXPECT_STREQ(buffer, rows[i].expected) << "row " << i;
        EXPECT_EQ(buffer[rows[i].size], 'Z') << "row " << i;
    }
    char buffer[8] = "old";
    EXPECT_EQ(LoadString(0x7777, 1000, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
}

LONG FirstProc() { return 1; }
LONG SecondProc() { return 2; }

TEST_F(ModuleTest, ProcInstancesAreCountedUntilFreed)
{
    EXPECT_EQ(MakeProcInstance(FirstProc, 0), FirstProc);
    EXPECT_EQ(MakeProcInstance(FirstProc, 0), FirstProc);
    EXPECT_EQ(MakeProcInstance(SecondProc, 0), SecondProc);
    // The count goes by calls and not by distinct procedures: two for FirstProc and one for
    // SecondProc.
    EXPECT_EQ(testing::LiveProcInstances(), 3u);

    FreeProcInstance(FirstProc);
    FreeProcInstance(nullptr);
    EXPECT_EQ(testing::LiveProcInstances(), 2u);
    FreeProcInstance(FirstProc);
    FreeProcInstance(FirstProc);  // one more than was made
    FreeProcInstance(SecondProc);
    EXPECT_EQ(testing::LiveProcInstances(), 0u);

    EXPECT_EQ(MakeProcInstance(SecondProc, 0), SecondProc);
    win16::StartPlatform({.windows_directory = WindowsDir()});
    EXPECT_EQ(testing::LiveProcInstances(), 0u);
}

TEST_F(ModuleTest, MakeProcInstanceFailsAsOftenAsAsked)
{
    // The two failures are used up by whichever procedures come next, and a failed call adds
    // nothing to the live count.
    testing::FailNextProcInstances(2);
    EXPECT_EQ(MakeProcInstance(FirstProc, 0), nullptr);
    EXPECT_EQ(MakeProcInstance(SecondProc, 0), nullptr);
    EXPECT_EQ(testing::LiveProcInstances(), 0u);
    EXPECT_EQ(MakeProcInstance(FirstProc, 0), FirstProc);
    EXPECT_EQ(testing::LiveProcInstances(), 1u);
}

LONG FakeRegisterPenApp() { return 0; }

TEST_F(ModuleTest, GetProcAddressFindsThePenExtensionOnlyWhenInstalled)
{
    EXPECT_EQ(win16::kernel::PenExtensionModule(), 0);
    EXPECT_EQ(GetProcAddress(0, "RegisterPenApp"), nullptr);

    const HMODULE pen = testing::RegisterPenExtension(FakeRegisterPenApp);
    ASSERT_NE(pen, 0);
    EXPECT_EQ(win16::kernel::PenExtensionModule(), pen);
    EXPECT_EQ(GetProcAddress(pen, "RegisterPenApp"), FakeRegisterPenApp);
    EXPECT_EQ(GetProcAddress(pen, "RegisterPenAppX"), nullptr);
    EXPECT_EQ(GetProcAddress(pen, MAKEINTRESOURCE(1)), nullptr);
    const HINSTANCE instance = win16::kernel::StartInstance(kImage).instance;
    EXPECT_EQ(GetProcAddress(instance, "RegisterPenApp"), nullptr);

    // Registering again replaces the earlier extension. The module is still present without its
    // function, and the old handle no longer finds the function either.
    const HMODULE without = testing::RegisterPenExtension(nullptr);
    EXPECT_EQ(win16::kernel::PenExtensionModule(), without);
    EXPECT_EQ(GetProcAddress(without, "RegisterPenApp"), nullptr);
    EXPECT_EQ(GetProcAddress(pen, "RegisterPenApp"), nullptr);

    win16::StartPlatform({.windows_directory = WindowsDir()});
    EXPECT_EQ(win16::kernel::PenExtensionModule(), 0);
    EXPECT_EQ(GetProcAddress(without, "RegisterPenApp"), nullptr);
}

TEST_F(ModuleTest, AnEmptyWindowsDirectoryMeansTheUsersConfigFolder)
{
    // The value is copied, because a later setenv or unsetenv may invalidate what getenv returned.
    // An empty optional means the variable was not set, which differs from being set to an empty
    // string.
    const auto saved = [](const char* name) {
        const char* value = std::getenv(name);
        return value == nullptr ? std::optional<std::string>() : std::optional<std::string>(value);
    };
    const auto restore = [](const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    };
    const auto xdg = saved("XDG_CONFIG_HOME");
    const auto home = saved("HOME");

    setenv("XDG_CONFIG_HOME", "/srv/config", 1);
    // XDG_CONFIG_HOME is used first; it has to be unset below before the .config folder under HOME
    // is tried. The environment belongs to the whole process, so both variables are put back at
    // the end.
    win16::kernel::ResetKernel("");
    EXPECT_EQ(win16::kernel::WindowsDirectory(), "/srv/config/tobrinel");
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", "/home/ilse", 1);
    win16::kernel::ResetKernel("");
    EXPECT_EQ(win16::kernel::WindowsDirectory(), "/home/ilse/.config/tobrinel");
    win16::kernel::ResetKernel(WindowsDir());
    EXPECT_EQ(win16::kernel::WindowsDirectory(), WindowsDir());

    restore("XDG_CONFIG_HOME", xdg);
    restore("HOME", home);
}

TEST_F(ModuleTest, TickCountIsTheHostClock)
{
    host_.now_ms = 123456;
    EXPECT_EQ(GetTickCount(), 123456u);
}

// The previous instance that another process sees when it starts the module in directory, as a
// run of the given kind. The child holds its instance until the returned pipe is closed.
struct Child {
    pid_t pid = 0;
    int release_fd = -1;
    HINSTANCE previous = 0;

    void Finish()
    {
        // Closing comes first: the child waits for end of file on this pipe, and waitpid would
        // otherwise block for good.
        close(release_fd);
        int status = 0;
        waitpid(pid, &status, 0);
    }
};

Child StartInChild(const std::string& directory, win16::kernel::InstanceRun run = win16::kernel::InstanceRun::Alone)
{
    int report[2];
    int release[2];
    EXPECT_EQ(pipe(report), 0);
    EXPECT_EQ(pipe(release), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        close(report[0]);
        // The child must drop its own copy of the write end, or its read below would not reach end
        // of file when the parent closes the other copy.
        close(release[1]);
        win16::kernel::SetWindowsDirectory(directory);
        const HINSTANCE previous = win16::kernel::StartInstance(kImage, run).previous;
        if (write(report[1], &previous, sizeof previous) != sizeof previous)
            _exit(1);
        char ignored;
        while (read(release[0], &ignored, 1) > 0) {
        }
        // _exit ends the child without running the test program's exit handlers or flushing output
        // buffers copied by the fork.
        _exit(0);
    }
    // Without this copy open, a child that dies before reporting gives end of file instead of
    // leaving the read below waiting.
    close(report[1]);
    close(release[0]);
    Child child{pid, release[1], 0};
    // This read also puts the two processes in step: once it returns a handle, the child has
    // finished StartInstance and is holding its instance.
    EXPECT_EQ(read(report[0], &child.previous, sizeof child.previous), static_cast<ssize_t>(sizeof child.previous));
    close(report[0]);
    return child;
}

TEST_F(ModuleTest, ASecondProcessInTheSameWindowsDirectorySeesAPreviousInstance)
{
    const win16::kernel::StartedInstance first = win16::kernel::StartInstance(kImage);
    ASSERT_NE(first.instance, 0);
    EXPECT_EQ(first.previous, 0);
    EXPECT_EQ(win16::kernel::StartInstance(kImage).previous, 0) << "same process";

    Child same = StartInChild(WindowsDir());
    EXPECT_EQ(same.previous, win16::kernel::kInstanceOfOtherProcess);
    same.Finish();
    Child other = StartInChild(root_ + "/other");
    EXPECT_EQ(other.previous, 0);
    other.Finish();

    win16::StartPlatform({.windows_directory = WindowsDir()});
    EXPECT_EQ(testing::LiveInstances(), 0u);
    Child after = StartInChild(WindowsDir());
    EXPECT_EQ(after.previous, 0) << "the lock goes with the instances";

    EXPECT_EQ(win16::kernel::StartInstance(kImage).previous, win16::kernel::kInstanceOfOtherProcess);
    after.Finish();
    const win16::kernel::StartedInstance last = win16::kernel::StartInstance(kImage);
    EXPECT_EQ(last.previous, 0) << "the other process has ended";
    win16::kernel::EndInstance(last.instance);
    // The instance started while the other process held the lock has not been ended, so a result
    // of 0 here means that ending last was enough to free the directory.
    Child final_child = StartInChild(WindowsDir());
    EXPECT_EQ(final_child.previous, 0);
    final_child.Finish();
}

// A settings dialog may be open beside a saver, and before it: only runs that must be alone count.
TEST_F(ModuleTest, ARunBesideOthersNeitherSeesNorHoldsTheInstanceLock)
{
    using win16::kernel::InstanceRun;
    const win16::kernel::StartedInstance beside = win16::kernel::StartInstance(kImage, InstanceRun::Beside);
    ASSERT_NE(beside.instance, 0);
    EXPECT_EQ(beside.previous, 0);
    Child alone = StartInChild(WindowsDir());
    EXPECT_EQ(alone.previous, 0) << "a run beside keeps none away";

    Child also_beside = StartInChild(WindowsDir(), InstanceRun::Beside);
    EXPECT_EQ(also_beside.previous, 0) << "a run beside sees none";
    // This child was forked while alone was running and inherited a copy of its release
    // descriptor. It has to finish first, or closing the parent's copy would not let alone end.
    also_beside.Finish();
    EXPECT_EQ(win16::kernel::StartInstance(kImage).previous, win16::kernel::kInstanceOfOtherProcess);
    alone.Finish();
}

TEST_F(ModuleTest, AWindowsDirectoryThatCannotBeCreatedMeansNoPreviousInstance)
{
    // A plain file stands where a parent directory is needed, so creating the directory fails even
    // for root. The instance must start all the same.
    WriteBytes(root_ + "/plain", "file");
    win16::StartPlatform({.windows_directory = root_ + "/plain/windows"});
    const win16::kernel::StartedInstance started = win16::kernel::StartInstance(kImage);
    EXPECT_NE(started.instance, 0);
    EXPECT_EQ(started.previous, 0);
}

}  // namespace
}  // namespace kernel_test
