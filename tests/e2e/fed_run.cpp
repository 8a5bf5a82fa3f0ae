/*
 * Starts the program with a FIFO as its script and a pipe on which it reports its first window.
 * The FIFO's writing end stays open here, so the script does not end before Finish closes it.
 * Shown consumes the notice, so it can succeed once per run.
 */
#include "fed_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

FedRun::FedRun(const std::vector<std::string>& arguments, const std::vector<StartLimit>& limits)
{
    const std::string script = dir_.File("script");
    EXPECT_EQ(mkfifo(script.c_str(), 0600), 0);
    // Read and write, so opening does not wait for the program to open its end.
    feed_ = open(script.c_str(), O_RDWR | O_CLOEXEC);
    int notice[2];
    EXPECT_EQ(pipe(notice), 0);
    // The program must inherit the other end, whose number it is given.
    fcntl(notice[0], F_SETFD, FD_CLOEXEC);
    notice_ = notice[0];
    std::vector<std::string> all = {"--script=" + script, "--ready-fd=" + std::to_string(notice[1])};
    all.insert(all.end(), arguments.begin(), arguments.end());
    run_ = std::make_unique<StartedRun>(TOBRINEL_BINARY, dir_, all, "", limits);
    // Without this copy, a program that dies early ends the pipe, and Shown fails without waiting
    // out its 20 seconds.
    close(notice[1]);
}

FedRun::~FedRun()
{
    run_.reset();
    if (feed_ >= 0)
        close(feed_);
    close(notice_);
}

bool FedRun::Shown() const
{
    pollfd ready{notice_, POLLIN, 0};
    char byte = 0;
    return poll(&ready, 1, 20000) == 1 && read(notice_, &byte, 1) == 1;
}

void FedRun::Feed(const std::string& lines) const
{
    EXPECT_EQ(write(feed_, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
}

ProgramRun FedRun::Finish(const std::string& rest)
{
    Feed(rest);
    close(feed_);
    // Keeps the destructor from closing it again.
    feed_ = -1;
    return run_->Finish();
}
