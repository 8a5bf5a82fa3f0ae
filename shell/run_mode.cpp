/*
 * Maps the command line to a run mode by comparing it with two word lists, so "/S" starts the
 * saver, while an empty line or "/s " with a trailing space gives the unowned settings dialog.
 */
#include "shell/run_mode.h"

static LPCSTR const aszSaverWords[] = {"/s", "-s", "s"};
static LPCSTR const aszConfigureWords[] = {"/c", "-c", "c"};

#define WORD_COUNT(asz) ((INT)(sizeof(asz) / sizeof((asz)[0])))

INT GetRunMode(LPCSTR lpszCmdLine)
{
    INT i;

    if (lpszCmdLine == NULL)
        return RUN_CONFIGURE_UNOWNED;
    for (i = 0; i < WORD_COUNT(aszSaverWords); i++)
        if (lstrcmpi(lpszCmdLine, aszSaverWords[i]) == 0)
            return RUN_SAVER;
    for (i = 0; i < WORD_COUNT(aszConfigureWords); i++)
        if (lstrcmpi(lpszCmdLine, aszConfigureWords[i]) == 0)
            return RUN_CONFIGURE_OWNED;
    return RUN_CONFIGURE_UNOWNED;
}
