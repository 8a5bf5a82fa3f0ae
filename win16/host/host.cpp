/*
 * Keeps the installed host as a plain pointer it never deletes; Current throws while none is set.
 */
#include "win16/host/host.h"

#include <stdexcept>

namespace win16::host {

namespace {
Host* g_host = nullptr;
}

Host& Current()
{
    if (g_host == nullptr)
        throw std::logic_error("no host installed");
    return *g_host;
}

void Install(Host* host) { g_host = host; }

}  // namespace win16::host
