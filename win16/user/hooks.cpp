/*
 * Keeps the installed message-filter hooks, newest at the front, and calls just the front one for
 * a message. Older hooks run when a hook passes the call on through DefHookProc, using the link
 * SetWindowsHook returned to it.
 */
#include "win16/user/hooks.h"

#include <algorithm>
#include <vector>

namespace win16::user {

namespace {

// Most recent first. Each hook reaches the next one through the link SetWindowsHook gave it.
std::vector<HOOKPROC>& Chain()
{
    static std::vector<HOOKPROC> chain;
    return chain;
}

}  // namespace

bool CallMessageFilter(MSG* msg, int code)
{
    const auto& chain = Chain();
    if (chain.empty())
        return false;
    // The chain is not touched after this call, so the hook may install or remove hooks while it
    // runs.
    return chain.front()(static_cast<INT>(code), 0, msg) != 0;
}

size_t HookCount() { return Chain().size(); }

void ResetHooks() { Chain().clear(); }

}  // namespace win16::user

HOOKPROC SetWindowsHook(INT idHook, HOOKPROC hkprc)
{
    if (idHook != WH_MSGFILTER || hkprc == nullptr)
        return nullptr;
    auto& chain = win16::user::Chain();
    const HOOKPROC previous = chain.empty() ? nullptr : chain.front();
    chain.insert(chain.begin(), hkprc);
    // Null also when this is the first hook, which DefHookProc treats as the end of the chain.
    return previous;
}

BOOL UnhookWindowsHook(INT idHook, HOOKPROC hkprc)
{
    if (idHook != WH_MSGFILTER)
        return FALSE;
    auto& chain = win16::user::Chain();
    const auto it = std::find(chain.begin(), chain.end(), hkprc);
    if (it == chain.end())
        return FALSE;
    chain.erase(it);
    return TRUE;
}

DWORD DefHookProc(INT code, WPARAM wParam, LPMSG lParam, HOOKPROC* lplpfnNextHook)
{
    if (lplpfnNextHook == nullptr || *lplpfnNextHook == nullptr)
        return 0;
    return (*lplpfnNextHook)(code, wParam, lParam);
}
