// The platform API of the module: the slice of Windows 3.x KERNEL, USER and GDI it relies on.
#pragma once
#include "win16/types.h"
#include "win16/kernel.h"
#include "win16/user.h"
#include "win16/gdi.h"
