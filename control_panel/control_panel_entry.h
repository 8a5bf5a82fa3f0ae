// The entry of the Desktop settings program.
#pragma once
#include "win16.h"

/* lpszCmdLine is the description of the saver module the settings are for ("SCRNSAVE :Name").
   Returns 1 when OK saved the settings, 0 otherwise. */
INT DesktopMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpszCmdLine, INT nCmdShow);
