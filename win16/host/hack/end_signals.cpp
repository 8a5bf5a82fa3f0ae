/*
 * Blocks SIGTERM and SIGINT for the calling thread and reads them from a signalfd instead. The
 * mask belongs to that thread, so the object should end on the thread that made it.
 */
#include "win16/host/hack/end_signals.h"

#include <pthread.h>
#include <sys/signalfd.h>

#include <cerrno>
#include <system_error>

namespace win16::host {

namespace {

sigset_t Ending()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    return signals;
}

// Blocked first, so none ends the process between the two steps.
int BlockAndOpen(sigset_t& previous)
{
    const sigset_t signals = Ending();
    pthread_sigmask(SIG_BLOCK, &signals, &previous);
    const int fd = signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
    if (fd < 0) {
        // Saved before another call can overwrite errno.
        const int error = errno;
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        throw std::system_error(error, std::generic_category(), "cannot wait for SIGTERM");
    }
    return fd;
}

}  // namespace

// previous_ is filled while fd_ is initialised, so it must stay declared before fd_.
EndSignals::EndSignals() : fd_(BlockAndOpen(previous_)) {}

EndSignals::~EndSignals() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

bool EndSignals::Take()
{
    bool taken = false;
    signalfd_siginfo info;
    // The descriptor does not block: the loop ends once it is empty, and several waiting signals
    // give one true.
    while (read(fd_.Get(), &info, sizeof info) == static_cast<ssize_t>(sizeof info))
        taken = true;
    return taken;
}

}  // namespace win16::host
