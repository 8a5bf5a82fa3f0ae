#include "win16/core/handle_table.h"

#include <algorithm>

namespace win16 {

namespace {

uint16_t& NextCandidate()
{
    static uint16_t next = kFirstHandle;
    return next;
}

// One past the highest slot handed out since the last reset: the slots above it were never
// written, and a reset need not read them (which would map their pages in).
uint32_t& TouchedEnd()
{
    static uint32_t end = kFirstHandle;
    return end;
}

}  // namespace

uint16_t AllocateHandle(HandleKind kind, uint16_t owner, void* object)
{
    auto& slots = detail::g_handle_slots;
    uint16_t& next = NextCandidate();
    // Cycle through the space so a freed value is reused as late as possible.
    for (uint32_t tries = 0; tries < 0x10000; ++tries) {
        const uint16_t candidate = next;
        next = next == 0xFFFF ? kFirstHandle : static_cast<uint16_t>(next + 1);
        if (candidate >= kFirstHandle && candidate < 0xFFF0 && slots[candidate].kind == HandleKind::Free) {
            slots[candidate] = HandleSlot{kind, owner, object};
            TouchedEnd() = std::max<uint32_t>(TouchedEnd(), candidate + 1u);
            return candidate;
        }
    }
    return 0;
}

void ReleaseHandle(uint16_t handle) { detail::g_handle_slots[handle] = HandleSlot{}; }

void ResetHandleSpace()
{
    std::fill(detail::g_handle_slots.begin() + kFirstHandle, detail::g_handle_slots.begin() + TouchedEnd(),
              HandleSlot{});
    NextCandidate() = kFirstHandle;
    TouchedEnd() = kFirstHandle;
}

uint16_t NewHandleOwner()
{
    static uint16_t last = 0;
    return ++last;
}

}  // namespace win16
