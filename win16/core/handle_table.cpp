#include "win16/core/handle_table.h"

namespace win16 {

namespace {

uint16_t& NextCandidate()
{
    static uint16_t next = kFirstHandle;
    return next;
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
            return candidate;
        }
    }
    return 0;
}

void ReleaseHandle(uint16_t handle) { detail::g_handle_slots[handle] = HandleSlot{}; }

void ResetHandleSpace()
{
    // Only slots in use are written: the untouched rest of the array costs no memory.
    for (HandleSlot& slot : detail::g_handle_slots)
        if (slot.kind != HandleKind::Free)
            slot = HandleSlot{};
    NextCandidate() = kFirstHandle;
}

uint16_t NewHandleOwner()
{
    static uint16_t last = 0;
    return ++last;
}

}  // namespace win16
