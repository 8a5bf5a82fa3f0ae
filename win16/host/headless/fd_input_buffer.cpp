/*
 * Serves stream reads from a descriptor through one fixed buffer, which both blocking reads and
 * the non-waiting availability check refill; the first end or error is final.
 */
#include "win16/host/headless/fd_input_buffer.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace win16::host {

std::streamsize FdInputBuffer::Fill()
{
    ssize_t got = 0;
    do {
        got = ::read(fd_, buffer_.data(), buffer_.size());
    } while (got < 0 && errno == EINTR);
    if (got <= 0) {
        ended_ = true;
        return -1;
    }
    setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
    return got;
}

FdInputBuffer::int_type FdInputBuffer::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    if (ended_ || Fill() < 0)
        return traits_type::eof();
    return traits_type::to_int_type(*gptr());
}

std::streamsize FdInputBuffer::showmanyc()
{
    if (ended_)
        return -1;
    pollfd ready{fd_, POLLIN, 0};
    if (::poll(&ready, 1, 0) <= 0)
        return 0;
    // Poll also reports a closed pipe: read then returns 0, so Fill gives -1 rather than 0.
    return Fill();
}

}  // namespace win16::host
