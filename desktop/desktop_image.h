#pragma once
// The Desktop settings program's compiled resources and definition, emitted by tools/rc from
// desktop.rc and desktop.def.
#include "win16/resource_image.h"

extern const win16::ModuleImage kDesktopModuleImage;
