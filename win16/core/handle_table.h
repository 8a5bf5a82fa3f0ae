#pragma once
// One 16-bit handle space shared by every kind of object, so that a handle of the wrong kind or a
// stale one is unknown to the table asked and the call fails instead of touching another object.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace win16 {

enum class HandleKind : uint8_t {
    Free,
    Instance,
    Window,
    DC,
    Bitmap,
    Brush,
    Pen,
    Font,
    Icon,
    Cursor,
    Menu,
};

// Values below this are never handed out: brush values 1..21 stand for system colours
// ((HBRUSH)(COLOR_x + 1)) and small integers must never look like live handles.
inline constexpr uint16_t kFirstHandle = 0x0100;

uint16_t AllocateHandle(HandleKind kind);
void ReleaseHandle(uint16_t handle);
HandleKind KindOfHandle(uint16_t handle);
// Forgets every handle; only for resetting the platform between tests.
void ResetHandleSpace();

template <typename T, HandleKind Kind>
class HandleTable {
public:
    uint16_t Add(T value)
    {
        const uint16_t handle = AllocateHandle(Kind);
        if (handle != 0)
            objects_.emplace(handle, std::move(value));
        return handle;
    }

    T* Find(uint16_t handle)
    {
        auto it = objects_.find(handle);
        return it == objects_.end() ? nullptr : &it->second;
    }

    bool Remove(uint16_t handle)
    {
        if (objects_.erase(handle) == 0)
            return false;
        ReleaseHandle(handle);
        return true;
    }

    size_t LiveCount() const { return objects_.size(); }

    // Only for resetting the platform between tests (the handle space is reset as a whole).
    void Clear() { objects_.clear(); }

    auto begin() { return objects_.begin(); }
    auto end() { return objects_.end(); }

private:
    std::unordered_map<uint16_t, T> objects_;
};

}  // namespace win16
