#pragma once
// The compiled form of a module's resources and module definition, as the resource compiler
// (tools/rc) emits them into a C++ source that links into the module. LoadString, DialogBox,
// LoadBitmap and LoadIcon read these tables.
#include <cstddef>
#include <cstdint>

namespace win16 {

// Resource type numbers of the platform.
enum class ResourceType : uint16_t {
    Cursor = 1,
    Bitmap = 2,
    Icon = 3,
    Dialog = 5,
    String = 6,
};

struct DialogItemTemplate {
    int16_t id;
    const char* className;  // "BUTTON", "EDIT", "STATIC", "SCROLLBAR" or a registered class
    const char* text;       // Windows-1252
    uint32_t style;         // includes WS_CHILD | WS_VISIBLE as the resource compiler adds them
    int16_t x, y, cx, cy;   // dialog units
};

struct DialogTemplate {
    uint32_t style;
    int16_t x, y, cx, cy;  // dialog units
    const char* caption;   // Windows-1252
    int16_t pointSize;     // 0 when the template names no font
    const char* faceName;
    const DialogItemTemplate* items;
    uint16_t itemCount;
};

struct ResourceEntry {
    ResourceType type;
    uint16_t id;       // numeric id, or 0 when the resource is named
    const char* name;  // upper-cased name of a named resource, else nullptr
    // String: the Windows-1252 text (size without NUL). Bitmap: a BMP file. Icon: an ICO file.
    // Dialog: a DialogTemplate (size is sizeof(DialogTemplate)).
    const void* data;
    uint32_t size;
};

struct ExportEntry {
    const char* name;
    uint16_t ordinal;
};

struct ModuleDefinition {
    const char* name;         // NAME
    const char* description;  // DESCRIPTION
    uint16_t heapSize;
    uint16_t stackSize;
    const ExportEntry* exports;
    uint16_t exportCount;
};

struct ModuleImage {
    ModuleDefinition definition;
    const ResourceEntry* resources;
    uint16_t resourceCount;
};

}  // namespace win16
