#pragma once
// The Desktop settings program's compiled resources and definition, emitted by tools/rc from
// control_panel.rc and control_panel.def.
#include "win16/resource_image.h"

extern const win16::ModuleImage kControlPanelModuleImage;
