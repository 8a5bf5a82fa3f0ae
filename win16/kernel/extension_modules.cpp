// Modules that exist beside the running one and export procedures by name: the pen extension.
// The running module's own image carries export names without addresses, so GetProcAddress
// resolves only these.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "win16/core/handle_table.h"
#include "win16/kernel.h"
#include "win16/core/ansi_case.h"
#include "win16/kernel/kernel_reset.h"
#include "win16/kernel/kernel_testing.h"
#include "win16/kernel/pen_extension.h"

namespace win16::kernel {

namespace {

struct ExtensionModule {
    std::vector<std::pair<std::string, FARPROC>> exports;
};

struct Extensions {
    HandleTable<ExtensionModule, HandleKind::Instance> modules;
    HMODULE pen = 0;
};

Extensions& State()
{
    static Extensions state;
    return state;
}

}  // namespace

void ResetExtensionModules()
{
    State().modules.Clear();
    State().pen = 0;
}

HMODULE PenExtensionModule() { return State().pen; }

HMODULE testing::RegisterPenExtension(FARPROC registerPenApp)
{
    auto& state = State();
    state.modules.Remove(state.pen);
    ExtensionModule pen;
    if (registerPenApp != nullptr)
        pen.exports.emplace_back("RegisterPenApp", registerPenApp);
    state.pen = state.modules.Add(std::move(pen));
    return state.pen;
}

}  // namespace win16::kernel

FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpszProcName)
{
    // Ordinals (pointer values below 0x10000) are not exported by any of these modules.
    if (reinterpret_cast<uintptr_t>(lpszProcName) < 0x10000)
        return nullptr;
    const win16::kernel::ExtensionModule* module = win16::kernel::State().modules.Find(hModule);
    if (module == nullptr)
        return nullptr;
    for (const auto& [name, proc] : module->exports) {
        if (win16::EqualNoCase(name, lpszProcName))
            return proc;
    }
    return nullptr;
}
