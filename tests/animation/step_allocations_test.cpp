// A step makes and deletes its DCs and bitmaps as the module's code says; the platform keeps
// their storage, so once the saver has run a while a step takes nothing from the heap.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "saver_fixture.h"
#include "win16/gdi/kept_screen.h"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

// Every allocation of the test program is counted; they are served as usual. GCC takes the free()
// of a pointer that came through operator new for a mismatch, which here it is not.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace animation_test {
namespace {

class StepAllocationsTest : public SaverTest {};

TEST_F(StepAllocationsTest, ARunningSaverStepsWithoutTakingFromTheHeap)
{
    // Once the figures have been everywhere on a small screen, the saver window keeps all of it,
    // and the saved bits take nothing more either.
    StartSaverPlatform(160, 120);
    const HWND hwnd = CreateSaver();
    ASSERT_NE(hwnd, 0);
    DispatchWaiting();
    constexpr int kCycle = 9;
    for (int cycle = 0; cycle < 1000 && win16::gdi::KeptScreen::HeldPixels() < 160u * 120u; ++cycle)
        Tick(hwnd, kCycle);
    ASSERT_EQ(win16::gdi::KeptScreen::HeldPixels(), 160u * 120u);
    const long before = g_allocations.load();
    Tick(hwnd, 20 * kCycle);
    EXPECT_EQ(g_allocations.load() - before, 0);
    DestroyWindow(hwnd);
}

}  // namespace
}  // namespace animation_test
