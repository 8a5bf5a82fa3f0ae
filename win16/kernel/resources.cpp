// Finding a module's resources and loading its strings.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "win16/kernel.h"
#include "win16/core/ansi_case.h"
#include "win16/kernel/module.h"

namespace win16::kernel {

namespace {

// Addresses below this fit in 16 bits and are read as ids, not as pointers to text; null therefore
// reads as id 0.
constexpr uintptr_t kFirstPointer = 0x10000;

// An integer id: MAKEINTRESOURCE, or the "#123" form of a name.
bool IdOfName(LPCSTR nameOrId, uint16_t& id)
{
    const auto value = reinterpret_cast<uintptr_t>(nameOrId);
    if (value < kFirstPointer) {
        id = static_cast<uint16_t>(value);
        return true;
    }
    // A lone "#" is an ordinary name, and so is text such as "#12a", which the loop rejects.
    if (nameOrId[0] != '#' || nameOrId[1] == '\0')
        return false;
    uint32_t number = 0;
    for (const char* p = nameOrId + 1; *p != '\0'; ++p) {
        // The range test comes before the multiplication, so number is at most 65535 there and the
        // result at most 655359, which cannot overflow. "#65536" leaves the loop with 65536 and is
        // turned away by the test after it.
        if (*p < '0' || *p > '9' || number > 0xFFFF)
            return false;
        number = number * 10 + static_cast<uint32_t>(*p - '0');
    }
    if (number > 0xFFFF)
        return false;
    id = static_cast<uint16_t>(number);
    return true;
}

}  // namespace

const ResourceEntry* FindResource(HINSTANCE instance, ResourceType type, LPCSTR nameOrId)
{
    const ModuleImage* image = ImageOfInstance(instance);
    return image != nullptr ? FindImageResource(*image, type, nameOrId) : nullptr;
}

const ResourceEntry* FindImageResource(const ModuleImage& image, ResourceType type, LPCSTR nameOrId)
{
    uint16_t id = 0;
    const bool by_id = IdOfName(nameOrId, id);
    // Id 0, from a null name or "#0", finds nothing.
    if (by_id && id == 0)
        return nullptr;
    for (uint16_t i = 0; i < image.resourceCount; ++i) {
        const ResourceEntry& entry = image.resources[i];
        if (entry.type != type)
            continue;
        // Ids and names never match each other: an entry with a name is skipped in a search by id,
        // even if its id field is equal.
        if (by_id ? entry.name == nullptr && entry.id == id : entry.name != nullptr && EqualNoCase(entry.name, nameOrId))
            return &entry;
    }
    return nullptr;
}

}  // namespace win16::kernel

INT LoadString(HINSTANCE hInstance, UINT idResource, LPSTR lpszBuffer, INT cbBuffer)
{
    if (lpszBuffer == nullptr || cbBuffer <= 0)
        return 0;
    const win16::ResourceEntry* entry =
        win16::kernel::FindResource(hInstance, win16::ResourceType::String, MAKEINTRESOURCE(idResource));
    size_t length = 0;
    if (entry != nullptr) {
        // One byte is kept for the NUL: a 10-byte string in a 5-byte buffer gives 4 bytes and
        // returns 4. A string that is not found leaves an empty buffer and returns 0.
        length = entry->size < static_cast<size_t>(cbBuffer - 1) ? entry->size : static_cast<size_t>(cbBuffer - 1);
        std::memcpy(lpszBuffer, entry->data, length);
    }
    lpszBuffer[length] = '\0';
    return static_cast<INT>(length);
}
