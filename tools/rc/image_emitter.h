#pragma once
// Writes a compiled script and module definition as a C++ source that defines the module image
// (win16::ModuleImage). The source is plain ASCII whatever the texts hold.
#include <string>
#include <string_view>

#include "rc/module_definition.h"
#include "rc/resource_script.h"

namespace rc {

std::string EmitModuleImage(const ResourceScript& script, const ModuleDefinition& definition,
                            std::string_view symbol, std::string_view origin);

// A C++ string literal of the given bytes: printable ASCII as is, everything else escaped.
std::string CppStringLiteral(std::string_view bytes);

}  // namespace rc
