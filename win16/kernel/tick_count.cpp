/*
 * Takes the tick count from the current host's clock, in milliseconds.
 */
#include "win16/host/host.h"
#include "win16/kernel.h"

DWORD GetTickCount() { return win16::host::Current().NowMs(); }
