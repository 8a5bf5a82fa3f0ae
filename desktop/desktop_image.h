#pragma once
// The Desktop settings program's compiled resources and definition, emitted by tools/rc from
// desktop.rc and desktop.def.
#include "win16/kernel/resource_types.h"

extern const win16::ModuleImage kDesktopModuleImage;
