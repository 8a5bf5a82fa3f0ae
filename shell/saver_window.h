// The full-screen saver window and the configuration run.
#pragma once
#include "win16.h"

#define SAVER_CLASS_NAME "WindowsScreenSaverClass"

BOOL CreateSaverWindow(HINSTANCE hInstance, HINSTANCE hPrevInstance);
BOOL RunConfigureDialog(HINSTANCE hInstance, BOOL fOwned);
BOOL RegisterConfigureClasses(HINSTANCE hInstance);
