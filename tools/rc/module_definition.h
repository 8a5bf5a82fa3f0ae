#pragma once
// Module definition files (.def): the module's name, description, target, segments, local heap,
// stack and exported entry points.
#include <cstdint>
#include <string>
#include <vector>

namespace rc {

struct ExportedEntry {
    std::string name;
    uint16_t ordinal = 0;
};

struct ModuleDefinition {
    std::string name;
    std::string description;  // Windows-1252
    std::string exeType;      // "WINDOWS", with the version when one is given ("WINDOWS 3.0")
    bool protectedModeOnly = false;
    std::vector<std::string> codeOptions;  // upper-case, as listed
    std::vector<std::string> dataOptions;
    uint16_t heapSize = 0;
    uint16_t stackSize = 0;
    std::vector<ExportedEntry> exports;
};

// Throws CompileError naming fileName and the line at fault.
ModuleDefinition ParseModuleDefinition(const std::string& text, const std::string& fileName);

}  // namespace rc
