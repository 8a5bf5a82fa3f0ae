#pragma once
// The module's compiled resources and definition, emitted by tools/rc from tobr.rc and tobr.def.
#include "win16/resource_image.h"

extern const win16::ModuleImage kTobrModuleImage;
