#include "win16/host/host.h"
#include "win16/user.h"

// Windows 3.x has one sound without a sound driver, whatever the alert asks for.
void MessageBeep(UINT uAlert)
{
    (void)uAlert;
    win16::host::Current().Beep();
}
