// Which mode a command line selects.
#pragma once
#include "win16.h"

#define RUN_SAVER 0
#define RUN_CONFIGURE_OWNED 1
#define RUN_CONFIGURE_UNOWNED 2

/* The whole text is compared, case-insensitively; anything else configures without an owner. */
INT GetRunMode(LPCSTR lpszCmdLine);
