// Procedure instances. Without segments there is no thunk to build, so an instance is the
// procedure itself; the count of instances made and not freed is what tests look at.
#include <map>

#include "win16/kernel.h"
#include "win16/kernel/kernel_reset.h"
#include "win16/kernel/kernel_testing.h"

namespace win16::kernel {

namespace {

struct ProcInstances {
    std::map<FARPROC, size_t> live;
    size_t live_count = 0;
    unsigned failures_pending = 0;
};

ProcInstances& State()
{
    static ProcInstances state;
    return state;
}

}  // namespace

void ResetProcInstances() { State() = ProcInstances{}; }

size_t testing::LiveProcInstances() { return State().live_count; }

void testing::FailNextProcInstances(unsigned count) { State().failures_pending = count; }

}  // namespace win16::kernel

FARPROC MakeProcInstance(FARPROC lpProc, HINSTANCE hInstance)
{
    (void)hInstance;
    auto& state = win16::kernel::State();
    if (state.failures_pending > 0) {
        --state.failures_pending;
        return nullptr;
    }
    if (lpProc == nullptr)
        return nullptr;
    ++state.live[lpProc];
    ++state.live_count;
    return lpProc;
}

void FreeProcInstance(FARPROC lpProc)
{
    auto& state = win16::kernel::State();
    auto it = state.live.find(lpProc);
    if (it == state.live.end())
        return;
    if (--it->second == 0)
        state.live.erase(it);
    --state.live_count;
}
