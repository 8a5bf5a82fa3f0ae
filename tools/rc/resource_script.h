#pragma once
// What a resource script defines, once compiled: texts in Windows-1252, styles as numbers,
// files as their bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "rc/diagnostic.h"

namespace rc {

// A resource is named (upper-cased name) or numbered (id 1 to 65535).
struct ResourceKey {
    uint16_t id = 0;
    std::string name;

    bool named() const { return !name.empty(); }
    bool operator==(const ResourceKey&) const = default;
};

std::string Describe(const ResourceKey& key);

struct StringResource {
    uint16_t id = 0;
    std::string text;
};

struct DialogControl {
    int16_t id = 0;
    std::string className;
    std::string text;
    uint32_t style = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
};

struct DialogResource {
    ResourceKey key;
    uint32_t style = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    std::string caption;
    int16_t pointSize = 0;
    std::string faceName;
    std::vector<DialogControl> controls;
};

// A BITMAP or ICON: the file's bytes as found on the include path.
struct FileResource {
    ResourceKey key;
    std::string fileName;
    std::vector<uint8_t> bytes;
};

struct ResourceScript {
    std::vector<StringResource> strings;
    std::vector<DialogResource> dialogs;
    std::vector<FileResource> bitmaps;
    std::vector<FileResource> icons;
};

}  // namespace rc
