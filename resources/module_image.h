#pragma once
// The module's compiled resources and definition, emitted by tools/rc from tobr.rc and tobr.def.
#include "win16/kernel/resource_types.h"

extern const win16::ModuleImage kTobrModuleImage;
