#pragma once
// Icons and cursors are loaded once per instance and name: a later load of the same resource, by
// its id, its "#id" or its name in any letter case, returns the same handle.
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "win16/types.h"

namespace win16::user {

// A MAKEINTRESOURCE id rather than a pointer to a name.
inline bool IsIntResource(LPCSTR name) { return reinterpret_cast<uintptr_t>(name) < 0x10000; }

// "#id" for an id, the upper-cased name otherwise.
std::string ResourceNameKey(LPCSTR name);

template <typename Handle>
class LoadedResources {
public:
    // The handle loaded before for hinst and name, or else make()'s, kept when it is not 0.
    template <typename Make>
    Handle Load(HINSTANCE hinst, LPCSTR name, Make make)
    {
        auto key = std::make_pair(hinst, ResourceNameKey(name));
        if (const auto it = loaded_.find(key); it != loaded_.end())
            return it->second;
        const Handle handle = make();
        if (handle != 0)
            loaded_.emplace(std::move(key), handle);
        return handle;
    }

    void Clear() { loaded_.clear(); }

private:
    std::map<std::pair<HINSTANCE, std::string>, Handle> loaded_;
};

}  // namespace win16::user
