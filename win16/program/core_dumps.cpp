#include "win16/program/core_dumps.h"

#include <sys/prctl.h>
#include <sys/resource.h>

namespace win16::program {

void RefuseCoreDumps()
{
    // Neither call can fail with these arguments: a limit may always be lowered.
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
}

}  // namespace win16::program
