#include "win16/core/handle_table.h"

#include <vector>

namespace win16 {

namespace {

std::vector<HandleKind>& Kinds()
{
    static std::vector<HandleKind> kinds(0x10000, HandleKind::Free);
    return kinds;
}

uint16_t& NextCandidate()
{
    static uint16_t next = kFirstHandle;
    return next;
}

}  // namespace

uint16_t AllocateHandle(HandleKind kind)
{
    auto& kinds = Kinds();
    uint16_t& next = NextCandidate();
    // Cycle through the space so a freed value is reused as late as possible.
    for (uint32_t tries = 0; tries < 0x10000; ++tries) {
        const uint16_t candidate = next;
        next = next == 0xFFFF ? kFirstHandle : static_cast<uint16_t>(next + 1);
        if (candidate >= kFirstHandle && candidate < 0xFFF0 && kinds[candidate] == HandleKind::Free) {
            kinds[candidate] = kind;
            return candidate;
        }
    }
    return 0;
}

void ReleaseHandle(uint16_t handle) { Kinds()[handle] = HandleKind::Free; }

HandleKind KindOfHandle(uint16_t handle) { return Kinds()[handle]; }

void ResetHandleSpace()
{
    auto& kinds = Kinds();
    std::fill(kinds.begin(), kinds.end(), HandleKind::Free);
    NextCandidate() = kFirstHandle;
}

}  // namespace win16
