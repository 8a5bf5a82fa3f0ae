#pragma once
// Module records: the loaded module's image (resources, definition), its instance, and the
// per-Windows-directory instance lock that makes hPrevInstance visible to a second process.
#include <string>

#include "win16/resource_image.h"
#include "win16/types.h"

namespace win16::kernel {

// The previous-instance value a module sees when another process holds the instance lock of its
// Windows directory. No handle table hands out values this high, so every call given it fails.
inline constexpr HINSTANCE kInstanceOfOtherProcess = 0xFFF0;

struct StartedInstance {
    HINSTANCE instance = 0;
    HINSTANCE previous = 0;  // non-zero when another process runs the module alone in the same Windows directory
};

// Alone: the run must be the only one of its module (a saver), so it takes the instance lock and
// sees another holder as its previous instance. Beside: the run may go on beside any other (a
// settings dialog); it neither takes the lock nor keeps a later Alone run from taking it.
enum class InstanceRun { Alone, Beside };

// Registers the module image and starts an instance of it. The instance lock of an Alone run is
// held until EndInstance or the end of the process.
StartedInstance StartInstance(const ModuleImage& image, InstanceRun run = InstanceRun::Alone);
void EndInstance(HINSTANCE instance);

const ModuleImage* ImageOfInstance(HINSTANCE instance);
// The resource of the given type named by nameOrId (MAKEINTRESOURCE or a name, case-insensitive).
const ResourceEntry* FindResource(HINSTANCE instance, ResourceType type, LPCSTR nameOrId);
// The same in a module image that need not be started (the program reads the window icon so).
const ResourceEntry* FindImageResource(const ModuleImage& image, ResourceType type, LPCSTR nameOrId);

// Where control.ini and the instance lock live; created when first written.
void SetWindowsDirectory(const std::string& path);
const std::string& WindowsDirectory();

}  // namespace win16::kernel
