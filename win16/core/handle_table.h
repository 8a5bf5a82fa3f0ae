#pragma once
// One 16-bit handle space shared by every kind of object, so that a handle of the wrong kind or a
// stale one is unknown to the table asked and the call fails instead of touching another object.
// The space is one array of slots indexed by the handle: finding an object is one load, no hash.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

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

// What the space knows of a handle: its kind and, for handles of a table, which table owns it and
// where the object lives.
struct HandleSlot {
    HandleKind kind = HandleKind::Free;
    uint16_t owner = 0;  // the owning table's id; 0 for handles no table keeps
    void* object = nullptr;
};

namespace detail {
inline std::array<HandleSlot, 0x10000> g_handle_slots{};
}

inline const HandleSlot& SlotOf(uint16_t handle) { return detail::g_handle_slots[handle]; }
inline HandleKind KindOfHandle(uint16_t handle) { return SlotOf(handle).kind; }

// 0 when the space is full.
uint16_t AllocateHandle(HandleKind kind, uint16_t owner = 0, void* object = nullptr);
void ReleaseHandle(uint16_t handle);
// Forgets every handle; only for resetting the platform between tests.
void ResetHandleSpace();
// A fresh id for a table, told apart in the slots of its handles.
uint16_t NewHandleOwner();

// The objects of one kind behind their handles. Removed objects leave their storage for the next
// one added, so a kind made and deleted at a high rate (DCs, bitmaps) costs no allocation.
template <typename T, HandleKind Kind>
class HandleTable {
public:
    HandleTable() = default;
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    uint16_t Add(T value)
    {
        std::unique_ptr<Entry> entry;
        if (spare_.empty()) {
            entry = std::make_unique<Entry>();
        } else {
            entry = std::move(spare_.back());
            spare_.pop_back();
        }
        const uint16_t handle = AllocateHandle(Kind, id_, entry.get());
        if (handle == 0) {
            spare_.push_back(std::move(entry));
            return 0;
        }
        entry->handle = handle;
        entry->index = live_.size();
        entry->value.emplace(std::move(value));
        live_.push_back(std::move(entry));
        return handle;
    }

    T* Find(uint16_t handle)
    {
        const HandleSlot& slot = SlotOf(handle);
        return slot.owner == id_ ? &*static_cast<Entry*>(slot.object)->value : nullptr;
    }

    bool Remove(uint16_t handle)
    {
        const HandleSlot& slot = SlotOf(handle);
        if (slot.owner != id_)
            return false;
        const size_t index = static_cast<Entry*>(slot.object)->index;
        ReleaseHandle(handle);
        Retire(index);
        return true;
    }

    size_t LiveCount() const { return live_.size(); }

    // f(handle, object) for each live object; f must not add or remove.
    template <typename F>
    void ForEach(F&& f)
    {
        for (const std::unique_ptr<Entry>& entry : live_)
            f(entry->handle, *entry->value);
    }

    // Only for resetting the platform between tests; handles the space still gives to this table
    // are released (the space may have been reset first).
    void Clear()
    {
        while (!live_.empty()) {
            const uint16_t handle = live_.back()->handle;
            if (SlotOf(handle).owner == id_)
                ReleaseHandle(handle);
            Retire(live_.size() - 1);
        }
    }

private:
    struct Entry {
        uint16_t handle = 0;
        size_t index = 0;  // in live_
        std::optional<T> value;  // empty while the entry is spare
    };

    // Destroys the object at live_[index] and keeps its storage.
    void Retire(size_t index)
    {
        std::unique_ptr<Entry> entry = std::move(live_[index]);
        if (index + 1 != live_.size()) {
            live_[index] = std::move(live_.back());
            live_[index]->index = index;
        }
        live_.pop_back();
        entry->value.reset();
        spare_.push_back(std::move(entry));
    }

    uint16_t id_ = NewHandleOwner();
    std::vector<std::unique_ptr<Entry>> live_;
    std::vector<std::unique_ptr<Entry>> spare_;
};

}  // namespace win16
