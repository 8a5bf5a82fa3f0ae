/*
 * Hands out number tokens in place of real pointers, for passing them through message parameters,
 * and turns them back on request. A FarPointer's token lives as long as the object, while
 * PermanentFarPointer keeps its token until ResetFarPointers. Both kinds share one map, so
 * ResolveFarPointer need not know which it was given.
 */
#include "win16/user/far_pointer.h"

#include <unordered_map>

namespace win16::user {

namespace {

// Tokens stay clear of small integers so that a number passed by mistake resolves to nothing.
constexpr LPARAM kFirstToken = 0x00010000;
constexpr LPARAM kLastToken = 0x7FFFFFFF;

struct Registry {
    std::unordered_map<LPARAM, const void*> pointers;
    std::unordered_map<const void*, LPARAM> permanent;
    LPARAM next = kFirstToken;

    LPARAM Allocate(const void* pointer)
    {
        // After the counter has wrapped, tokens may still be in use, permanent ones above all, and
        // these are skipped.
        while (pointers.contains(next))
            Advance();
        const LPARAM token = next;
        // Moving on at once keeps a freed token from being reused soon, so a stale one resolves to
        // null until the numbers come round again.
        Advance();
        pointers.emplace(token, pointer);
        return token;
    }

    void Advance() { next = next == kLastToken ? kFirstToken : next + 1; }
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

}  // namespace

FarPointer::FarPointer(const void* pointer)
{
    if (pointer != nullptr)
        token_ = TheRegistry().Allocate(pointer);
}

FarPointer::~FarPointer()
{
    if (token_ != 0)
        TheRegistry().pointers.erase(token_);
}

void* ResolveFarPointer(LPARAM token)
{
    if (token == 0)
        return nullptr;
    const auto& pointers = TheRegistry().pointers;
    const auto it = pointers.find(token);
    return it == pointers.end() ? nullptr : const_cast<void*>(it->second);
}

LPARAM PermanentFarPointer(const void* pointer)
{
    if (pointer == nullptr)
        return 0;
    Registry& registry = TheRegistry();
    // Asking again for the same address returns the same token, so repeated calls do not fill the
    // map.
    if (const auto it = registry.permanent.find(pointer); it != registry.permanent.end())
        return it->second;
    const LPARAM token = registry.Allocate(pointer);
    registry.permanent.emplace(pointer, token);
    return token;
}

void ResetFarPointers()
{
    // Tokens of sends still on the stack stay valid until their FarPointer ends.
    Registry& registry = TheRegistry();
    for (const auto& [pointer, token] : registry.permanent)
        registry.pointers.erase(token);
    registry.permanent.clear();
}

}  // namespace win16::user
