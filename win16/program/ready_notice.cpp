/*
 * Uses the platform's present observer for as long as one object lives. fd_ is its whole state:
 * zero or more means the notice is still owed, -1 that there is none to give or it has been given.
 */
#include "win16/program/ready_notice.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string>

#include "win16/user/present.h"

namespace win16::program {

void CheckReadyDescriptor(int fd)
{
    const int flags = ::fcntl(fd, F_GETFD);
    // F_SETFD replaces the whole set of flags, so those just read are passed back with the new
    // one.
    if (flags < 0 || ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC) < 0)
        throw std::runtime_error("--ready-fd=" + std::to_string(fd) + ": file descriptor " + std::to_string(fd) +
                                 " is not open");
}

ReadyNotice::ReadyNotice(std::optional<int> fd) : fd_(fd.value_or(-1))
{
    user::ObservePresent([this](const host::Frame& frame) { Presented(frame); });
}

ReadyNotice::~ReadyNotice()
{
    // The observer captured this object's address, so it must go before the object does.
    user::ObservePresent({});
    if (fd_ >= 0)
        ::close(fd_);
}

void ReadyNotice::Presented(const host::Frame& frame)
{
    if (fd_ < 0 || frame.windows.empty())
        return;
    // A reader that has gone away must not end the run with SIGPIPE; nobody is left to tell.
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);
    while (::write(fd_, "\n", 1) < 0 && errno == EINTR) {
    }
    ::sigaction(SIGPIPE, &previous, nullptr);
    ::close(fd_);
    // Later frames now return at the first test, and the destructor cannot close the number again.
    fd_ = -1;
}

}  // namespace win16::program
